#pragma once

#include <QList>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <optional>

// Full pages over the home screen inside the main window. A pushed page
// covers the one below until it closes; it closes by itself (close()) or
// with a text result (back()). Closing shows the page below again and hands
// the result, none when the page gave none, to the one who pushed it.
class PageStack : public QStackedWidget
{
    Q_OBJECT
public:
    using Result = std::function<void(const std::optional<QString> &result)>;

    // The first widget added (addWidget) is the bottom page, the home
    // screen; it never closes through the stack.
    explicit PageStack(QWidget *parent = nullptr);
    // Pages still open go with the stack; their results are not handed on.
    ~PageStack() override;

    // Shows `page` on top; the stack owns it and deletes it once it closes.
    // `done` runs after the page is gone, from the event loop.
    void push(QWidget *page, Result done = {});
    // Closes the top page with `result`; nothing while only home is shown.
    void back(const std::optional<QString> &result = std::nullopt);

private:
    struct Entry
    {
        QWidget *page;
        Result done;
        std::optional<QString> result;
    };

    void pageGone(QObject *page);

    QList<Entry> entries_;
};

// Shows `page` over the whole window of `from`: pushed on the nearest page
// stack that holds `from`, or, where there is none (a chart shown in a
// window of its own), laid over that window. Either way it is deleted once
// closed.
void openPage(QWidget *from, QWidget *page);

// Closes `page`, pushed on the page stack that holds it, with `result`.
void closePageWith(QWidget *page, const QString &result);
