/*
 * Draws a list of markdown blocks in one widget, with links, selection and copying. setBlocks
 * finds how many leading blocks are unchanged, cuts the kept layouts back to them and announces a
 * new geometry; layoutFor lays out the rest once a height, a paint or a mouse position needs it. A
 * Layout holds the text pieces and shapes for one width, and painting, hit testing and selection
 * all read it. A selection end is a piece's index in that layout plus a character position.
 */
#include "ui/chat/markdown/markdown_view.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qreal kCodePadding = 12;
constexpr qreal kCellPaddingX = 10;
constexpr qreal kCellPaddingY = 6;
constexpr qreal kQuotePadding = 14;
constexpr qreal kNumberBox = 28;
// Width asked for by blocks that use all the room they get (tables, code).
constexpr int kGreedyWidth = 4000;
constexpr std::size_t kKeptLayouts = 3;

// A range of characters in the text of its piece. It stays right when makeLayout swaps line breaks
// for line separators, as both are one character long.
struct LinkRange
{
    int start;
    int length;
    QString target;
};

// One laid-out text and its place. The layout counts from its own top left corner, so a point in
// the view is made local by subtracting origin.
struct TextPiece
{
    std::unique_ptr<QTextLayout> layout;
    QPointF origin;
    QRectF bounds;  // where it draws, in the view
    QColor color;
    std::vector<LinkRange> links;
};

enum class ShapeKind { box, bar, line, frame, highlight };

// A line is a rectangle without width or height, drawn from corner to corner. A highlight leaves
// color unset, as its colours are read from the style when painting.
struct Shape
{
    ShapeKind kind;
    QRectF rect;
    QColor color;
    qreal radius = 0;
    QRectF clip{};  // a table frame the fill stays inside
};

QPainterPath roundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

const MarkdownTextStyle &textStyleOf(const MarkdownStyle &style, const MarkdownBlock &block)
{
    // Inside a quote box the block's kind no longer counts: a heading there gets the highlighted
    // style too.
    if (block.quoteDepth > 0)
        return style.highlighted;
    switch (block.kind) {
    case BlockKind::heading:
        // The clamp keeps the index within the three heading styles whatever level the reader
        // gave.
        return style.headings[std::clamp(block.level, 1, 3) - 1];
    case BlockKind::quote:
        return style.quote;
    default:
        return style.body;
    }
}

// pixelSize() is -1 for a font sized in points; the height of its metrics is used then.
qreal pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
}

// Joins the runs into one string with a format range for each styled run, and records link ranges
// if links is given. No lines exist yet: breakLines must run before the layout is drawn or
// searched.
std::unique_ptr<QTextLayout> makeLayout(const InlineText &text, const MarkdownTextStyle &base,
                                        const MarkdownStyle &style, std::vector<LinkRange> *links)
{
    QString whole;
    QList<QTextLayout::FormatRange> formats;
    for (const InlineRun &run : text) {
        const int start = int(whole.size());
        whole += run.text;
        if (!(run.bold || run.italic || run.code || run.strike || !run.link.isEmpty()))
            continue;
        QTextCharFormat format;
        if (run.bold)
            format.setFontWeight(QFont::Bold);
        if (run.italic)
            format.setFontItalic(true);
        if (run.strike)
            format.setFontStrikeOut(true);
        if (run.code) {
            QFont code = style.code.font;
            // Slightly smaller than the text around it: 16 * 0.88 = 14.08 gives 14 px.
            code.setPixelSize(std::max(1, int(std::lround(pixelSizeOf(base.font) * 0.88))));
            // Takes over only what the code font sets explicitly, so a bold or italic set above is
            // not reset by a property the font leaves open.
            format.setFont(code, QTextCharFormat::FontPropertiesSpecifiedOnly);
            format.setBackground(style.inlineCodeBackground);
        }
        if (!run.link.isEmpty()) {
            format.setForeground(style.link);
            format.setFontUnderline(true);
            if (links)
                links->push_back({start, int(run.text.size()), run.link});
        }
        formats.append({start, int(run.text.size()), format});
    }
    // QTextLayout breaks lines only at the line separator.
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(whole, base.font);
    layout->setFormats(formats);
    // Keeps the shaped glyphs: a paint then draws them instead of shaping
    // the text again.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    return layout;
}

// Lays the lines out at the width and gives the height taken.
qreal breakLines(QTextLayout &layout, qreal width, qreal lineHeight, qreal pixelSize)
{
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A narrow table can ask for a negative width: two columns in 20 px leave 10 - 2 * 10 =
        // -10 each.
        line.setLineWidth(std::max<qreal>(width, 1));
        const qreal advance = lineHeight > 0 ? std::max(line.height(), lineHeight * pixelSize) : line.height();
        line.setPosition(QPointF(0, y + (advance - line.height()) / 2));
        y += advance;
    }
    layout.endLayout();
    return y;
}

// A link target that may be opened: an absolute http or https address.
bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

// The laid-out blocks at one width. A mark after every block lets a longer
// text that starts with the same blocks keep their layout and go on from
// there, so a streamed reply lays out only what changed.
struct MarkdownView::Layout
{
    struct Cursor
    {
        qreal y = 0;
        // Spacing is added before a block, and only if this is set, so there is none at the top or
        // after a gap.
        bool previousWasText = false;
        // Negative means that no box is open, since 0 is the top of a box on the first block.
        qreal highlightTop = -1;  // top of the open highlighted quote box
    };
    // The state right after one block. With n blocks kept, marks[n - 1] is where laying out goes
    // on.
    struct Mark
    {
        std::size_t texts = 0;
        std::size_t shapes = 0;
        Cursor cursor;
    };

    int width = -1;
    qreal height = 0;
    std::vector<Shape> shapes;
    std::vector<TextPiece> texts;
    // Kept apart from shapes because the box still grows if the next block is quoted too;
    // layoutFor makes it anew each time.
    std::optional<Shape> trailingHighlight;
    Cursor cursor;
    std::vector<Mark> marks;

    void layBlock(const MarkdownBlock &block, const MarkdownStyle &style);
    void rewind(std::size_t keptBlocks);

    qreal addText(const InlineText &text, const MarkdownTextStyle &base, const MarkdownStyle &style, QPointF origin,
                  qreal width)
    {
        TextPiece piece;
        piece.layout = makeLayout(text, base, style, &piece.links);
        const qreal height = breakLines(*piece.layout, width, base.lineHeight, pixelSizeOf(base.font));
        piece.origin = origin;
        // Must follow breakLines, as the rectangle is made up of the placed lines.
        piece.bounds = piece.layout->boundingRect().translated(origin);
        piece.color = base.color;
        texts.push_back(std::move(piece));
        return height;
    }

    // Columns share the width evenly, and a row is as high as its tallest cell plus padding. The
    // first row needs at least one cell and each other row as many as the first, because its count
    // divides the width and indexes them all.
    qreal addTable(const MarkdownBlock &block, const MarkdownStyle &style, qreal x, qreal y, qreal width)
    {
        const qsizetype columns = block.rows.first().size();
        const qreal columnWidth = width / qreal(columns);
        qreal rowY = y;
        for (qsizetype r = 0; r < block.rows.size(); ++r) {
            MarkdownTextStyle cellStyle = style.tableCell;
            if (r == 0)
                cellStyle.font.setWeight(QFont::Bold);
            qreal rowHeight = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                const QPointF origin(x + c * columnWidth + kCellPaddingX, rowY + kCellPaddingY);
                rowHeight = std::max(rowHeight, addText(block.rows[r][c], cellStyle, style, origin,
                                                        columnWidth - 2 * kCellPaddingX));
            }
            rowHeight += 2 * kCellPaddingY;
            if (r == 0)
                // Clipped by a taller rounded box: only the frame's top corners cut it.
                shapes.push_back({ShapeKind::box, QRectF(x, rowY, width, rowHeight), style.tableHeaderTint, 0,
                                  QRectF(x, rowY, width, rowHeight + 12)});
            else
                shapes.push_back({ShapeKind::line, QRectF(x, rowY, width, 0), style.tableLine});
            rowY += rowHeight;
        }
        // The column lines and the frame span the whole table, so they wait until the height of
        // the rows is known.
        for (qsizetype c = 1; c < columns; ++c)
            shapes.push_back({ShapeKind::line, QRectF(x + c * columnWidth, y, 0, rowY - y), style.tableLine});
        shapes.push_back({ShapeKind::frame, QRectF(x, y, width, rowY - y), style.tableLine, 6});
        return rowY - y;
    }
};

MarkdownView::MarkdownView(StyleFor style, QWidget *parent)
    : QWidget(parent), styleFor_(style), style_(style(themeOf(palette()))),
      opener_(openInBrowser)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping makes the height depend on the width; this has the parent layout ask
    // heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, moves arrive only while a button is down, and the pointer would not change
    // over links.
    setMouseTracking(true);
}

// Defined here because layouts_ owns Layout objects, and destroying them needs the complete type.
MarkdownView::~MarkdownView() = default;

void MarkdownView::setBlocks(MarkdownBlocks blocks)
{
    // The number of leading blocks equal in both lists. If the last of ten blocks grew, this is 9
    // and only the tenth is laid out again.
    const auto kept = std::size_t(
        std::mismatch(blocks_.cbegin(), blocks_.cend(), blocks.cbegin(), blocks.cend()).first - blocks_.cbegin());
    blocks_ = std::move(blocks);
    // A layout not used since an earlier change may have fewer marks than kept blocks, and rewind
    // must not reach past its marks.
    for (const auto &layout : layouts_)
        layout->rewind(std::min(kept, layout->marks.size()));
    naturalWidths_.resize(std::min(kept, naturalWidths_.size()));
    measure();
}

// Keeps nothing, unlike setBlocks: a new style can change the size of blocks whose content is the
// same.
void MarkdownView::invalidate()
{
    layouts_.clear();
    naturalWidths_.clear();
    measure();
}

// The width the block would like so that its lines need not wrap. It must allow for the same
// indents and padding that layBlock applies.
qreal MarkdownView::naturalWidthOf(const MarkdownBlock &block) const
{
    qreal x = block.indent * style_.listIndent + (block.quoteDepth > 0 ? 2 * kQuotePadding : 0);
    switch (block.kind) {
    case BlockKind::table:
    case BlockKind::code:
    case BlockKind::rule:
        return kGreedyWidth;
    case BlockKind::gap:
        return 0;
    case BlockKind::quote:
        // Covers the 6 + 3 + 10 = 19 px that layBlock puts before a quote's text.
        x += 20;
        break;
    case BlockKind::bullet:
    case BlockKind::numbered:
        x += kNumberBox;
        break;
    default:
        break;
    }
    const QFontMetricsF metrics(textStyleOf(style_, block).font);
    // Measured in the block's base font only, while bold or code runs may be wider. The factor and
    // the 2 px leave some room: a 200 px line asks for 200 * 1.06 + 2 = 214.
    qreal natural = 0;
    for (const QString &line : plainText(block.text).split(QChar::LineSeparator))
        natural = std::max(natural, x + metrics.horizontalAdvance(line) * 1.06 + 2);
    return natural;
}

void MarkdownView::measure()
{
    // naturalWidths_ matches blocks_ from the front and was cut at the first changed block, so
    // unchanged blocks are not measured again.
    for (auto i = qsizetype(naturalWidths_.size()); i < blocks_.size(); ++i)
        naturalWidths_.push_back(naturalWidthOf(blocks_[i]));
    const qreal natural = naturalWidths_.empty() ? 0 : *std::max_element(naturalWidths_.begin(), naturalWidths_.end());
    naturalWidth_ = int(std::ceil(natural));
    // Has the parent layout ask for the hint and the height again; update() alone would repaint at
    // the old size.
    updateGeometry();
    update();
}

// Appends one block below the cursor and moves the cursor down. Whatever carries over to the next
// block has to live in cursor, or rewind could not restore it.
void MarkdownView::Layout::layBlock(const MarkdownBlock &block, const MarkdownStyle &style)
{
    qreal &y = cursor.y;
    bool &previousWasText = cursor.previousWasText;
    qreal &highlightTop = cursor.highlightTop;
    // Ends the open quote box with its bottom padding. The shape comes after those of its content,
    // because its height is known only now; paintEvent moves it below them.
    const auto closeHighlight = [&] {
        if (highlightTop < 0)
            return;
        y += kQuotePadding;
        shapes.push_back({ShapeKind::highlight, QRectF(0, highlightTop, width, y - highlightTop), {}, 12});
        highlightTop = -1;
    };
    if (block.kind == BlockKind::gap) {
        closeHighlight();
        y += block.gapHeight;
        previousWasText = false;
        return;
    }
    // Closes before the spacing is added, so the spacing falls outside the box.
    if (block.quoteDepth == 0)
        closeHighlight();
    // A heading gets twice the space above it: 16 px instead of 8 in the reply's style.
    if (previousWasText)
        y += style.blockSpacing + (block.kind == BlockKind::heading ? style.blockSpacing : 0);
    // Starts below the spacing. Further quoted blocks share this box until a gap or an unquoted
    // block ends it.
    if (block.quoteDepth > 0 && highlightTop < 0) {
        highlightTop = y;
        y += kQuotePadding;
    }
    const qreal inset = block.quoteDepth > 0 ? kQuotePadding * block.quoteDepth : 0;
    const qreal x = inset + block.indent * style.listIndent;
    // The quote inset counts on both sides, the list indent on the left only. At width 400 with
    // depth 1 and one 20 px indent, x is 34 and the room 400 - 34 - 14 = 352. The minimum of 20
    // holds in narrower views.
    const qreal room = std::max<qreal>(width - x - inset, 20);
    const MarkdownTextStyle &base = textStyleOf(style, block);
    qreal height = 0;
    switch (block.kind) {
    case BlockKind::heading:
    case BlockKind::paragraph:
        height = addText(block.text, base, style, QPointF(x, y), room);
        break;
    case BlockKind::rule:
        // The line lies at 8 px, in the middle of the 17.
        height = 17;
        shapes.push_back({ShapeKind::line, QRectF(x, y + 8, room, 0), style.rule});
        break;
    case BlockKind::quote: {
        const qreal textX = x + 6 + 3 + 10;
        height = addText(block.text, base, style, QPointF(textX, y), room - (textX - x));
        // Centres the 20 px bar on the first line: a 24 px line puts it 2 px down. Counting taller
        // text as 24 keeps the bar from sliding down a wrapped quote.
        const qreal barTop = y + std::max<qreal>(0, (std::min<qreal>(height, 24) - 20) / 2);
        shapes.push_back({ShapeKind::bar, QRectF(x + 6, barTop, 3, 20), style.quoteBar, 2});
        height = std::max<qreal>(height, 20);
        break;
    }
    case BlockKind::bullet:
    case BlockKind::numbered: {
        // A bare bullet gets room after it; the streaming marker brings its own blanks.
        const qreal markerWidth = block.kind == BlockKind::numbered ? kNumberBox
            : QFontMetricsF(base.font).horizontalAdvance(block.marker)
                + (block.marker.endsWith(QLatin1Char(' ')) ? 0 : 10);
        // The marker is a piece of its own, so wrapped lines of the text stay beside it. The extra
        // 4 px keep it from wrapping when its measured width is slightly short.
        addText({plainRun(block.marker)}, base, style, QPointF(x, y), markerWidth + 4);
        height = addText(block.text, base, style, QPointF(x + markerWidth, y), room - markerWidth);
        break;
    }
    case BlockKind::code: {
        const qreal textHeight = addText({plainRun(block.code)}, style.code, style,
                                               QPointF(x + kCodePadding, y + kCodePadding),
                                               room - 2 * kCodePadding);
        height = textHeight + 2 * kCodePadding;
        // May follow its text although it lies behind it, because paintEvent draws the shapes
        // before the texts.
        shapes.push_back({ShapeKind::box, QRectF(x, y, room, height), style.codeBackground, 8});
        break;
    }
    case BlockKind::table:
        height = addTable(block, style, x, y, room);
        break;
    case BlockKind::gap:
        break;
    }
    y += height;
    previousWasText = true;
}

// Returns to the state right after the first keptBlocks blocks, of which there must be marks. Zero
// uses an empty Mark and so clears the layout.
void MarkdownView::Layout::rewind(std::size_t keptBlocks)
{
    const Mark start = keptBlocks == 0 ? Mark{} : marks[keptBlocks - 1];
    texts.resize(start.texts);
    shapes.resize(start.shapes);
    cursor = start.cursor;
    marks.resize(keptBlocks);
}

// Gives the layout for the width, brought up to date with blocks_. The list runs from the latest
// used to the oldest, and a fourth width pushes out the last. The reference ends when its layout
// is dropped, so do not hold it across calls with other widths or invalidate().
const MarkdownView::Layout &MarkdownView::layoutFor(int width) const
{
    // Layouts tell the layout system the height at their natural width as well
    // as at the given one: keep the few widths asked for lately.
    auto found = std::find_if(layouts_.begin(), layouts_.end(), [width](const auto &laid) { return laid->width == width; });
    if (found == layouts_.end()) {
        if (layouts_.size() >= kKeptLayouts)
            layouts_.pop_back();
        auto laid = std::make_unique<Layout>();
        laid->width = width;
        layouts_.insert(layouts_.begin(), std::move(laid));
    } else {
        // Moves the layout found to the front and shifts those before it back by one, which keeps
        // the order of use.
        std::rotate(layouts_.begin(), found, found + 1);
    }
    Layout &laid = *layouts_.front();
    // There is one mark per block laid out, so this goes on after the last kept block and does
    // nothing when the layout is current.
    for (auto i = qsizetype(laid.marks.size()); i < blocks_.size(); ++i) {
        laid.layBlock(blocks_[i], style_);
        laid.marks.push_back({laid.texts.size(), laid.shapes.size(), laid.cursor});
    }
    // A highlighted quote that runs to the end closes below the last block.
    laid.trailingHighlight.reset();
    qreal bottom = laid.cursor.y;
    if (laid.cursor.highlightTop >= 0) {
        bottom += kQuotePadding;
        laid.trailingHighlight = Shape{ShapeKind::highlight,
                                       QRectF(0, laid.cursor.highlightTop, width, bottom - laid.cursor.highlightTop),
                                       {}, 12};
    }
    // Rounded up because heightForWidth cuts to whole pixels, which could clip the last line.
    laid.height = std::ceil(bottom);
    return laid;
}

int MarkdownView::heightForWidth(int width) const
{
    return int(layoutFor(width).height);
}

QSize MarkdownView::sizeHint() const
{
    // Layouts ask heightForWidth for the height; the hint only needs a rough
    // one, and laying out at the natural width would cost a layout for nothing.
    const int height = layouts_.empty() ? int(blocks_.size()) * 24 : int(layouts_.front()->height);
    return QSize(std::max(1, naturalWidth_), height);
}

// Lets the parent layout make the view narrower than its natural width; the text wraps then.
QSize MarkdownView::minimumSizeHint() const
{
    return QSize(0, 0);
}

void MarkdownView::paintEvent(QPaintEvent *event)
{
    const Layout &laid = layoutFor(width());
    // A highlight's shadow reaches up to 4 + 2 = 6 px beyond the rectangle tested below. Without
    // the wider area, a repaint beside the box would leave the shadow out.
    const QRectF exposed = QRectF(event->rect()).adjusted(-8, -8, 8, 8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<const Shape *> shapes;
    for (const Shape &shape : laid.shapes)
        shapes.push_back(&shape);
    if (laid.trailingHighlight)
        shapes.push_back(&*laid.trailingHighlight);
    // Highlight boxes lie under whatever their quote holds.
    std::stable_partition(shapes.begin(), shapes.end(),
                          [](const Shape *shape) { return shape->kind == ShapeKind::highlight; });
    for (const Shape *drawn : shapes) {
        const Shape &shape = *drawn;
        if (!shape.rect.adjusted(-1, -1, 1, 1).intersects(exposed))
            continue;
        switch (shape.kind) {
        case ShapeKind::highlight: {
            QColor shadow = style_.highlightShadow;
            // Four boxes of growing size are drawn over each other, shifted 2 px down. All four
            // overlap near the box and only one reaches the rim, so each gets a quarter of the
            // opacity and the shadow fades outwards.
            shadow.setAlphaF(shadow.alphaF() / 4.0f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            for (int spread = 4; spread >= 1; --spread) {
                painter.drawRoundedRect(shape.rect.adjusted(-spread, -spread + 2, spread, spread + 2),
                                        shape.radius + spread, shape.radius + spread);
            }
            QLinearGradient gradient(shape.rect.topLeft(), shape.rect.bottomRight());
            gradient.setColorAt(0, style_.highlightTop);
            gradient.setColorAt(1, style_.highlightBottom);
            painter.setBrush(gradient);
            painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            break;
        }
        case ShapeKind::box:
        case ShapeKind::bar:
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.color);
            // Only the tint of a table header sets a clip; the default rectangle is not valid.
            // save and restore keep the clip from cutting the shapes that follow.
            if (shape.clip.isValid()) {
                painter.save();
                painter.setClipPath(roundedPath(shape.clip, 6));
                painter.drawRect(shape.rect);
                painter.restore();
            } else {
                painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            }
            break;
        case ShapeKind::line:
            painter.setPen(QPen(shape.color, 1));
            painter.drawLine(shape.rect.topLeft(), shape.rect.bottomRight());
            break;
        case ShapeKind::frame:
            painter.setPen(QPen(shape.color, 1));
            painter.setBrush(Qt::NoBrush);
            // Half a pixel inwards centres the 1 px pen on a row of pixels, so the straight edges
            // stay sharp.
            painter.drawPath(roundedPath(shape.rect.adjusted(0.5, 0.5, -0.5, -0.5), shape.radius));
            break;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Dragging upwards leaves the cursor before the anchor, so the two ends are put in order
    // first.
    const TextSpot first = std::min(anchor_, cursor_);
    const TextSpot last = std::max(anchor_, cursor_);
    for (std::size_t i = 0; i < laid.texts.size(); ++i) {
        const TextPiece &piece = laid.texts[i];
        if (!piece.bounds.intersects(exposed))
            continue;
        painter.setPen(piece.color);
        QList<QTextLayout::FormatRange> selection;
        const int index = int(i);
        if (first != last && index >= first.piece && index <= last.piece) {
            // The first piece counts from its position, the last up to its position, and those
            // between as a whole. Within a single piece both limits apply.
            const int start = index == first.piece ? first.position : 0;
            const int end = index == last.piece ? last.position : int(piece.layout->text().size());
            QTextCharFormat format;
            format.setBackground(palette().color(QPalette::Highlight));
            format.setForeground(palette().color(QPalette::HighlightedText));
            if (end > start)
                selection.append({start, end - start, format});
        }
        piece.layout->draw(&painter, piece.origin, selection);
    }
}

void MarkdownView::setSelectable(bool selectable)
{
    selectable_ = selectable;
    // The view needs the focus to receive the copy and select-all keys.
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    setContextMenuPolicy(selectable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// Finds the text position for a point by going through the pieces in layout order. Each piece that
// starts at or above the point becomes the candidate, until one starts below it or holds it.
MarkdownView::TextSpot MarkdownView::spotAt(const QPoint &point) const
{
    const Layout &laid = layoutFor(width());
    TextSpot spot;
    for (std::size_t i = 0; i < laid.texts.size(); ++i) {
        const TextPiece &piece = laid.texts[i];
        const QPointF local = QPointF(point) - piece.origin;
        if (piece.bounds.top() > point.y())
            break;
        // Below or beside this piece: at its end, unless a later piece holds the point.
        spot = {int(i), int(piece.layout->text().size())};
        if (point.y() > piece.bounds.bottom())
            continue;
        // Takes the first line whose bottom is not above the point; xToCursor then gives the
        // nearest position in that line.
        for (int l = 0; l < piece.layout->lineCount(); ++l) {
            const QTextLine line = piece.layout->lineAt(l);
            if (local.y() <= line.rect().bottom()) {
                spot.position = line.xToCursor(local.x());
                break;
            }
        }
        // Right of this piece another one on the same height may hold the point, such as the next
        // table cell or the text beside a marker, so the search goes on.
        if (point.x() <= piece.bounds.right())
            break;
    }
    // No piece starts above the point, so it counts as the start of the first text.
    if (spot.piece < 0 && !laid.texts.empty())
        spot = {0, 0};
    return spot;
}

void MarkdownView::selectBetween(const QPoint &from, const QPoint &to)
{
    anchor_ = spotAt(from);
    cursor_ = spotAt(to);
    update();
}

QString MarkdownView::selectedText() const
{
    const TextSpot first = std::min(anchor_, cursor_);
    const TextSpot last = std::max(anchor_, cursor_);
    if (first == last || first.piece < 0)
        return {};
    const Layout &laid = layoutFor(width());
    QStringList parts;
    // setBlocks does not reset the selection, so its last piece may no longer exist; the second
    // limit stops at the pieces there are.
    for (int i = first.piece; i <= last.piece && i < int(laid.texts.size()); ++i) {
        const QString text = laid.texts[std::size_t(i)].layout->text();
        const int start = i == first.piece ? first.position : 0;
        const int end = i == last.piece ? last.position : int(text.size());
        // Turns the separators set by makeLayout back into ordinary line breaks. Pieces are joined
        // with a break as well, so each table cell and list marker gets a line of its own.
        parts << text.mid(start, end - start).replace(QChar::LineSeparator, QLatin1Char('\n'));
    }
    return parts.join(QLatin1Char('\n'));
}

void MarkdownView::copySelection() const
{
    const QString text = selectedText();
    // Copying with nothing selected leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void MarkdownView::keyPressEvent(QKeyEvent *event)
{
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (selectable_ && event->matches(QKeySequence::SelectAll)) {
        const Layout &laid = layoutFor(width());
        anchor_ = {0, 0};
        cursor_ = laid.texts.empty() ? TextSpot{0, 0}
                                     : TextSpot{int(laid.texts.size()) - 1, int(laid.texts.back().layout->text().size())};
        update();
        return;
    }
    // The base class ignores the key, so it goes on to the parent.
    QWidget::keyPressEvent(event);
}

void MarkdownView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!selectable_)
        return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    QAction *copy = menu.addAction(textsOf(this).copy(), this, &MarkdownView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!selectedText().isEmpty());
    menu.exec(event->globalPos());
}

QString MarkdownView::linkAt(const QPoint &point) const
{
    const Layout &laid = layoutFor(width());
    for (const TextPiece &piece : laid.texts) {
        if (piece.links.empty())
            continue;
        const QPointF local = QPointF(point) - piece.origin;
        for (int i = 0; i < piece.layout->lineCount(); ++i) {
            const QTextLine line = piece.layout->lineAt(i);
            // The natural rectangle covers just the text itself, so the empty space after a short
            // line does not count as its link.
            if (!line.naturalTextRect().contains(local))
                continue;
            // Asks for the character under the point. The default is the nearest gap between
            // characters, which for the right half of a link's last character already lies behind
            // the link.
            const int index = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
            for (const LinkRange &link : piece.links) {
                if (index >= link.start && index < link.start + link.length)
                    return link.target;
            }
        }
    }
    return {};
}

void MarkdownView::mousePressEvent(QMouseEvent *event)
{
    pressedLink_ = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    if (selectable_ && event->button() == Qt::LeftButton) {
        selecting_ = true;
        // Both ends at one spot make an empty selection, so a plain click clears the previous one.
        anchor_ = cursor_ = spotAt(event->position().toPoint());
        update();
    }
    QWidget::mousePressEvent(event);
}

void MarkdownView::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the button to go down and come up on the same target. Targets are compared, so
    // two runs of one link, say a bold and a plain one, count as the same.
    const QString link = linkAt(event->position().toPoint());
    // A drag that selected text is no click on the link it began on.
    const bool selected = selectable_ && anchor_ != cursor_;
    if (event->button() == Qt::LeftButton && !link.isEmpty() && link == pressedLink_ && !selected) {
        const QUrl url(link);
        if (isOpenableLink(url) && opener_)
            opener_(url);
    }
    pressedLink_.clear();
    selecting_ = false;
    QWidget::mouseReleaseEvent(event);
}

void MarkdownView::mouseMoveEvent(QMouseEvent *event)
{
    // Tracking also delivers moves without a button; only a drag begun in this view extends the
    // selection.
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        cursor_ = spotAt(event->position().toPoint());
        update();
    }
    if (linkAt(event->position().toPoint()).isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void MarkdownView::changeEvent(QEvent *event)
{
    // The text pieces and shapes hold copies of the style's fonts and colours, so a new style
    // takes effect only when the layouts are dropped as well.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        style_ = styleFor_(themeOf(palette()));
        invalidate();
    }
    QWidget::changeEvent(event);
}
