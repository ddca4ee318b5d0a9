#pragma once

#include <QObject>

// Tells whether the operating system asks for a dark appearance and signals
// when that changes. Qt 6.4 has no colour-scheme query: on Windows the
// personalisation setting is read, elsewhere the platform palette decides.
class SystemThemeProbe : public QObject
{
    Q_OBJECT
public:
    explicit SystemThemeProbe(QObject *parent = nullptr);

    bool isDark() const { return dark_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool readSystemDark();
    void recheck();

    bool dark_;
};
