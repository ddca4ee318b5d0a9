/*
 * Parses a whole reply with md4c and turns the nested enter, leave and text callbacks into a flat
 * list of blocks. Nesting survives only as numbers on each block: how many lists and quotes were
 * open when it was made. Text callbacks go to one of three places: the code buffer, the open table
 * cell, or the current block, which joins the list when flushed. The callbacks share one builder,
 * passed through md4c's userdata pointer, and their order matters because spans and lists are
 * tracked by counters and stacks.
 */
#include "ui/chat/markdown/reply_markdown.h"

#include <md4c.h>

#include <QHash>

#include <optional>
#include <vector>

namespace {

// Expects the entity with its ampersand and semicolon. A name outside the table comes back as it
// was written.
QString entityText(const QString &entity)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},  {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},   {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")}, {QStringLiteral("&nbsp;"), QString(QChar(0x00A0))},
        {QStringLiteral("&copy;"), QStringLiteral("©")},  {QStringLiteral("&hellip;"), QStringLiteral("…")},
        {QStringLiteral("&mdash;"), QStringLiteral("—")}, {QStringLiteral("&ndash;"), QStringLiteral("–")},
    };
    if (const auto it = named.constFind(entity); it != named.constEnd())
        return *it;
    if (entity.startsWith(QLatin1String("&#")) && entity.endsWith(QLatin1Char(';'))) {
        const bool hex = entity.size() > 3 && (entity[2] == QLatin1Char('x') || entity[2] == QLatin1Char('X'));
        bool ok = false;
        // Cuts off the prefix and the semicolon: "&#169;" has 6 characters, so 3 are read from
        // index 2, giving 169; "&#x2014;" has 8, so 4 are read from index 3 as hex.
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and values past the Unicode range are not characters, so they end up as
        // U+FFFD below, as does a number that fails to parse.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t point = code;
            return QString::fromUcs4(&point, 1);
        }
        return QString(QChar(0xFFFD));
    }
    return entity;
}

// md4c splits an attribute into substrings and stores one offset more than there are substrings;
// the last equals the size, which ends the loop and makes reading offset i + 1 valid.
QString attributeText(const MD_ATTRIBUTE &attribute)
{
    QString text;
    for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
        const MD_OFFSET begin = attribute.substr_offsets[i];
        const QString piece = QString::fromUtf8(attribute.text + begin, attribute.substr_offsets[i + 1] - begin);
        text += attribute.substr_types[i] == MD_TEXT_ENTITY ? entityText(piece) : piece;
    }
    return text;
}

// One open list; next is the number its following item gets, used only when the list is ordered.
struct ListLevel
{
    bool ordered = false;
    unsigned next = 1;
};

// Turns md4c's enter/leave/text callbacks into flat blocks.
class BlockBuilder
{
public:
    MarkdownBlocks blocks;

    // Returns 0 because md4c stops parsing on any other value; the other callbacks do the same.
    int enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        switch (type) {
        case MD_BLOCK_QUOTE:
            flush();
            ++quoteDepth_;
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            // An item's own text may still be open when a nested list starts, so it is stored
            // first to stay ahead of the nested items.
            flush();
            lists_.push_back({type == MD_BLOCK_OL,
                              type == MD_BLOCK_OL ? static_cast<MD_BLOCK_OL_DETAIL *>(detail)->start : 1});
            break;
        case MD_BLOCK_LI: {
            flush();
            ListLevel &list = lists_.back();
            // The marker only waits here; the item's first paragraph takes it. A list starting at
            // 3 yields "3." and then "4.".
            marker_ = list.ordered ? QString::number(list.next++) + QLatin1Char('.') : QStringLiteral("•");
            const auto *item = static_cast<MD_BLOCK_LI_DETAIL *>(detail);
            taskMark_ = item->is_task ? std::optional<QString>(item->task_mark == ' ' ? QStringLiteral("☐ ")
                                                                                      : QStringLiteral("☑ "))
                                      : std::nullopt;
            break;
        }
        case MD_BLOCK_HR:
            flush();
            blocks.append(placed(BlockKind::rule));
            break;
        case MD_BLOCK_H:
            // Levels deeper than 3 are drawn as 3, so a level 5 heading becomes level 3.
            open(BlockKind::heading, std::min<int>(static_cast<MD_BLOCK_H_DETAIL *>(detail)->level, 3));
            break;
        case MD_BLOCK_CODE:
        case MD_BLOCK_HTML:
            flush();
            inCode_ = true;
            code_.clear();
            break;
        case MD_BLOCK_P:
            open(BlockKind::paragraph);
            break;
        case MD_BLOCK_TABLE:
            flush();
            rows_.clear();
            break;
        case MD_BLOCK_TR:
            row_.clear();
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            // While a cell is set, append() writes to it instead of to a block.
            cell_ = InlineText{};
            break;
        default:
            break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE:
            flush();
            --quoteDepth_;
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            flush();
            lists_.pop_back();
            break;
        case MD_BLOCK_LI:
            // A marker still waiting means no paragraph took it, as in an empty item; opening one
            // here makes the bullet or number appear anyway.
            if (!marker_.isEmpty())
                open(BlockKind::paragraph);
            flush();
            break;
        case MD_BLOCK_H:
        case MD_BLOCK_P:
            flush();
            break;
        case MD_BLOCK_CODE:
        case MD_BLOCK_HTML: {
            inCode_ = false;
            MarkdownBlock block = placed(BlockKind::code);
            // Drops just one final newline, so "a\n" becomes "a" and blank lines before it stay.
            block.code = code_.endsWith(QLatin1Char('\n')) ? code_.chopped(1) : code_;
            blocks.append(block);
            break;
        }
        case MD_BLOCK_TABLE: {
            MarkdownBlock table = placed(BlockKind::table);
            qsizetype columns = 0;
            for (const auto &row : std::as_const(rows_))
                columns = std::max(columns, row.size());
            // Makes the table rectangular: with a widest row of 3 cells, a row of 2 gets one empty
            // cell.
            for (auto &row : rows_) {
                while (row.size() < columns)
                    row.append(InlineText{});
            }
            table.rows = rows_;
            if (columns > 0)
                blocks.append(table);
            break;
        }
        case MD_BLOCK_TR:
            rows_.append(row_);
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            row_.append(cell_.value_or(InlineText{}));
            // Text after the cell must go to a block again.
            cell_.reset();
            break;
        default:
            break;
        }
        return 0;
    }

    int span(MD_SPANTYPE type, void *detail, bool entering)
    {
        // Counters rather than flags, since equal spans can nest: leaving an inner bold span takes
        // 2 to 1, and the rest of the outer one stays bold.
        const int step = entering ? 1 : -1;
        switch (type) {
        case MD_SPAN_EM:
            italic_ += step;
            break;
        case MD_SPAN_STRONG:
            bold_ += step;
            break;
        case MD_SPAN_DEL:
            strike_ += step;
            break;
        case MD_SPAN_CODE:
            code_span_ += step;
            break;
        case MD_SPAN_A:
            if (entering)
                links_.push_back(attributeText(static_cast<MD_SPAN_A_DETAIL *>(detail)->href));
            else
                links_.pop_back();
            break;
        default:
            break;
        }
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR *data, MD_SIZE size)
    {
        const QString piece = QString::fromUtf8(data, size);
        // Code skips the switch, so its line breaks and characters are kept as they arrive and no
        // inline styles apply.
        if (inCode_) {
            code_ += piece;
            return 0;
        }
        switch (type) {
        case MD_TEXT_NULLCHAR:
            append(QString(QChar(0xFFFD)));
            break;
        case MD_TEXT_BR:
            // A line separator breaks the line in QTextLayout while the text stays in the same
            // block.
            append(QString(QChar::LineSeparator));
            break;
        case MD_TEXT_SOFTBR:
            append(QStringLiteral(" "));
            break;
        case MD_TEXT_ENTITY:
            append(entityText(piece));
            break;
        default:
            append(piece);
            break;
        }
        return 0;
    }

private:
    // The indent counts open lists, so an item of a top-level list gets 1 and one nested in it
    // gets 2.
    MarkdownBlock placed(BlockKind kind) const
    {
        MarkdownBlock block;
        block.kind = kind;
        block.indent = int(lists_.size());
        block.quoteDepth = quoteDepth_;
        return block;
    }

    void open(BlockKind kind, int level = 0)
    {
        flush();
        MarkdownBlock block = placed(kind);
        block.level = level;
        // Only the first paragraph of an item becomes a bullet or numbered block. Clearing the
        // marker below leaves later paragraphs plain, at the same indent.
        if (!marker_.isEmpty() && kind == BlockKind::paragraph) {
            block.kind = lists_.back().ordered ? BlockKind::numbered : BlockKind::bullet;
            block.marker = marker_;
            if (taskMark_)
                block.text.append(plainRun(*taskMark_));
        }
        if (kind == BlockKind::paragraph)
            marker_.clear();
        current_ = block;
    }

    // Does nothing when no block is open, so callers may flush freely. Blocks enter the list in
    // the order they are flushed.
    void flush()
    {
        if (current_)
            blocks.append(*current_);
        current_.reset();
    }

    void append(const QString &piece)
    {
        InlineRun run{piece, bold_ > 0, italic_ > 0, code_span_ > 0, strike_ > 0,
                      links_.empty() ? QString() : links_.back()};
        InlineText *target = nullptr;
        if (cell_) {
            target = &*cell_;
        } else {
            // md4c sends no paragraph callbacks for items of a tight list, so their text arrives
            // with no block open and starts one here.
            if (!current_)
                open(BlockKind::paragraph);
            target = &current_->text;
        }
        if (!target->isEmpty()) {
            InlineRun &last = target->last();
            // Pieces with equal styles and link join into one run: "a &amp; b" arrives as three
            // pieces and is stored as the single run "a & b".
            if (last.bold == run.bold && last.italic == run.italic && last.code == run.code
                && last.strike == run.strike && last.link == run.link) {
                last.text += piece;
                return;
            }
        }
        target->append(run);
    }

    std::optional<MarkdownBlock> current_;
    std::vector<ListLevel> lists_;
    QString marker_;
    // Set or cleared by every list item, and read only together with a waiting marker.
    std::optional<QString> taskMark_;
    int quoteDepth_ = 0;
    int bold_ = 0;
    int italic_ = 0;
    int strike_ = 0;
    int code_span_ = 0;
    // Targets of the open links, innermost last; empty outside links.
    std::vector<QString> links_;
    bool inCode_ = false;
    QString code_;
    QList<QList<InlineText>> rows_;
    QList<InlineText> row_;
    std::optional<InlineText> cell_;
};

// The cast is valid only because md_parse below is given a BlockBuilder as userdata.
BlockBuilder &builder(void *userdata)
{
    return *static_cast<BlockBuilder *>(userdata);
}

}  // namespace

MarkdownBlocks parseReplyMarkdown(const QString &text)
{
    MD_PARSER parser{};
    parser.abi_version = 0;
    // With raw HTML switched off, tags in a reply arrive as ordinary text and are shown literally.
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    // These lambdas must capture nothing, or they would not convert to the C function pointers
    // md4c takes.
    parser.enter_block = [](MD_BLOCKTYPE type, void *detail, void *userdata) {
        return builder(userdata).enterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void *, void *userdata) { return builder(userdata).leaveBlock(type); };
    parser.enter_span = [](MD_SPANTYPE type, void *detail, void *userdata) {
        return builder(userdata).span(type, detail, true);
    };
    parser.leave_span = [](MD_SPANTYPE type, void *detail, void *userdata) {
        return builder(userdata).span(type, detail, false);
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR *data, MD_SIZE size, void *userdata) {
        return builder(userdata).text(type, data, size);
    };
    BlockBuilder result;
    // Held in a variable because md4c reads from this buffer throughout the parse; the size passed
    // on is in bytes, not characters.
    const QByteArray utf8 = text.toUtf8();
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &result);
    return result.blocks;
}
