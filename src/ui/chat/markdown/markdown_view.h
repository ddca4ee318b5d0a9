#pragma once

#include "ui/chat/markdown/markdown_blocks.h"
#include "ui/chat/markdown/markdown_style.h"
#include "ui/widgets/url_opener.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Draws markdown blocks with QTextLayout: text goes in as plain strings with
// format ranges, never through a rich-text parser. Links open only on a click,
// only for http and https, through the opener (the browser by default). A
// selectable view lets the mouse select text across blocks; Ctrl+C and the
// context menu copy it.
class MarkdownView : public QWidget
{
    Q_OBJECT
public:
    using StyleFor = MarkdownStyle (*)(const AppTheme &);

    explicit MarkdownView(StyleFor style, QWidget *parent = nullptr);
    ~MarkdownView() override;

    void setBlocks(MarkdownBlocks blocks);
    const MarkdownBlocks &blocks() const { return blocks_; }
    void setLinkOpener(UrlOpener opener) { opener_ = std::move(opener); }
    void setSelectable(bool selectable);
    // The selected text, pieces of separate blocks on lines of their own.
    QString selectedText() const;
    // Selects from one point of the widget to another, as a drag does.
    void selectBetween(const QPoint &from, const QPoint &to);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The link target under a point of the widget; empty when none.
    QString linkAt(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Layout;
    // A place in the text: which text piece, and the character in it.
    struct TextSpot
    {
        int piece = -1;
        int position = 0;
        auto operator<=>(const TextSpot &) const = default;
    };
    TextSpot spotAt(const QPoint &point) const;
    void copySelection() const;
    const Layout &layoutFor(int width) const;
    void invalidate();
    // The natural width, then a new layout and paint.
    void measure();
    qreal naturalWidthOf(const MarkdownBlock &block) const;

    StyleFor styleFor_;
    MarkdownStyle style_;
    MarkdownBlocks blocks_;
    UrlOpener opener_;
    QString pressedLink_;
    bool selectable_ = false;
    bool selecting_ = false;
    TextSpot anchor_;
    TextSpot cursor_;
    int naturalWidth_ = 0;
    std::vector<qreal> naturalWidths_;  // one per block, kept for an unchanged prefix
    mutable std::vector<std::unique_ptr<Layout>> layouts_;  // most recently used first
};
