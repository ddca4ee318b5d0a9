/*
 * Turns a code point into a drawn glyph: a table gives its ligature name, and the name is written
 * as text in the icon font, which shows it as one symbol. Icons come in two kinds. One with a
 * fixed colour is drawn once into a pixmap and kept in a cache that later calls share. One with a
 * theme role holds an engine that stores just the code point and the role, and looks the colour up
 * at each drawing. Both kinds draw through the same paint function, which loads the font on first
 * use.
 */
#include "ui/widgets/material_icons.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace material {

namespace {

// Icons of one glyph, colour and size kept drawn; more than a screen's worth.
constexpr qsizetype kDrawnIconsKept = 256;

// The code point serves only as a key; what is drawn depends on the name alone, so 0xE5D2 and
// 0xE3DC both show "menu". A name has to be a ligature of the font, or its letters appear as
// ordinary text. Keys should stay unique, since a later entry replaces an earlier one with the
// same key.
const QHash<char32_t, QString> &names()
{
    // Built on the first call and constant from then on, so the returned reference stays valid
    // while the program runs.
    static const QHash<char32_t, QString> table = {
        {0xEE35, QStringLiteral("auto_awesome")},
        {0xE8B8, QStringLiteral("settings")},
        {0xE5D2, QStringLiteral("menu")},
        {0xE145, QStringLiteral("add")},
        {0xE8BA, QStringLiteral("zoom_out_map")},
        {0xE5D5, QStringLiteral("refresh")},
        {0xE9BA, QStringLiteral("logout")},
        {0xE872, QStringLiteral("delete")},
        {0xE3A9, QStringLiteral("brightness_6")},
        {0xE8E8, QStringLiteral("admin_panel_settings")},
        {0xE5CD, QStringLiteral("close")},
        {0xE7FD, QStringLiteral("person")},
        {0xEA77, QStringLiteral("login")},
        {0xE876, QStringLiteral("done")},
        {0xE92B, QStringLiteral("delete_forever")},
        {0xEF05, QStringLiteral("build_circle")},
        {0xE15A, QStringLiteral("check_circle_outline")},
        {0xE238, QStringLiteral("error_outline")},
        {0xE03A, QStringLiteral("access_time")},
        {0xE33E, QStringLiteral("input")},
        {0xF0543, QStringLiteral("output")},
        {0xE28E, QStringLiteral("flag")},
        {0xF07B, QStringLiteral("outlined_flag")},
        {0xE514, QStringLiteral("refresh")},
        {0xE5C4, QStringLiteral("arrow_back")},
        {0xE0CD, QStringLiteral("phone")},
        {0xE638, QStringLiteral("confirmation_number")},
        {0xE897, QStringLiteral("lock")},
        {0xE8F4, QStringLiteral("visibility")},
        {0xE8F5, QStringLiteral("visibility_off")},
        {0xE0BE, QStringLiteral("email")},
        {0xE935, QStringLiteral("calendar_today")},
        {0xE192, QStringLiteral("access_time")},
        {0xE63D, QStringLiteral("wc")},
        {0xE55F, QStringLiteral("place")},
        {0xE429, QStringLiteral("tune")},
        {0xE88F, QStringLiteral("info_outline")},
        {0xE5C5, QStringLiteral("arrow_drop_down")},
        {0xE5CF, QStringLiteral("expand_more")},
        {0xE5CE, QStringLiteral("expand_less")},
        {0xE571, QStringLiteral("send")},
        {0xE3DC, QStringLiteral("menu")},
        {0xF00D, QStringLiteral("drive_file_rename_outline")},
        {0xF378, QStringLiteral("ios_share")},
        {0xE1BB, QStringLiteral("delete_outline")},
        {0xE356, QStringLiteral("keyboard_arrow_up")},
        {0xE353, QStringLiteral("keyboard_arrow_down")},
        {0xE568, QStringLiteral("search_off")},
        {0xE567, QStringLiteral("search")},
        {0xE168, QStringLiteral("clear")},
        {0xE404, QStringLiteral("more_vert")},
        {0xE3B2, QStringLiteral("login")},
        {0xE051, QStringLiteral("add_comment")},
        {0xE30B, QStringLiteral("help_outline")},
        {0xF30D, QStringLiteral("report")},
        {0xE402, QStringLiteral("more_horiz")},
        {fullScreen, QStringLiteral("open_in_full")},
        {touchHint, QStringLiteral("touch_app")},
        {closeDialog, QStringLiteral("close")},
        {zoomIn, QStringLiteral("zoom_in")},
        {notice, QStringLiteral("info_outline")},
        {forwardArrow, QStringLiteral("arrow_forward_ios")},
        {check, QStringLiteral("check")},
        {allCharts, QStringLiteral("dashboard")},
        {edit, QStringLiteral("edit")},
        {dataUsage, QStringLiteral("data_usage")},
        {payments, QStringLiteral("payments")},
        {trendingUp, QStringLiteral("trending_up")},
        {people, QStringLiteral("people")},
        {manageAccounts, QStringLiteral("manage_accounts")},
        {block, QStringLiteral("block")},
        {checkCircle, QStringLiteral("check_circle")},
        {school, QStringLiteral("school")},
        {group, QStringLiteral("group")},
        {copy, QStringLiteral("content_copy")},
        {chevronRight, QStringLiteral("chevron_right")},
        {lightbulb, QStringLiteral("lightbulb_outline")},
        {gift, QStringLiteral("card_giftcard")},
        {chat, QStringLiteral("chat")},
        {web, QStringLiteral("public")},
        {library, QStringLiteral("library_books")},
        {book, QStringLiteral("book")},
        {rocket, QStringLiteral("flight_takeoff")},
        {starIcon, QStringLiteral("star")},
        {explore, QStringLiteral("explore")},
        {rules, QStringLiteral("assignment")},
        {gavel, QStringLiteral("gavel")},
        {scan, QStringLiteral("crop_free")},
        {campaign, QStringLiteral("announcement")},
        {calculate, QStringLiteral("build")},
        {spark, QStringLiteral("filter_vintage")},
        {swap, QStringLiteral("swap_horiz")},
        {wbSunny, QStringLiteral("wb_sunny")},
        {forum, QStringLiteral("forum")},
        {sparkles, QStringLiteral("auto_awesome")},
        {hourglass, QStringLiteral("hourglass_empty")},
        {moon, QStringLiteral("nightlight_round")},
        {blockCircle, QStringLiteral("cancel")},
        {palette, QStringLiteral("palette")},
        {schedule, QStringLiteral("schedule")},
        {palace, QStringLiteral("home")},
        {insights, QStringLiteral("insights")},
        {eventList, QStringLiteral("event")},
        // Referral page.
        {0xE13E, QStringLiteral("card_giftcard")},
        {0xE190, QStringLiteral("content_copy")},
        {0xE640, QStringLiteral("local_offer")},
        {0xE041, QStringLiteral("account_balance_wallet")},
        {0xEE32, QStringLiteral("payments")},
        {0xE511, QStringLiteral("redeem")},
        {0xE159, QStringLiteral("check_circle")},
        {0xE492, QStringLiteral("person_add")},
        {0xE3F7, QStringLiteral("monetization_on")},
        {0xF0D8, QStringLiteral("people_outline")},
        {0xF2EF, QStringLiteral("receipt_long")},
        {0xF058E, QStringLiteral("toll")},
        {0xE699, QStringLiteral("verified")},
        {0xE497, QStringLiteral("person_outline")},
        {0xE518, QStringLiteral("remove_circle_outline")},
        {0xF266, QStringLiteral("schedule")},
        // Update dialog.
        {systemUpdate, QStringLiteral("system_update_alt")},
        {download, QStringLiteral("file_download")},
    };
    return table;
}

// Keeps no picture and no colour, so nothing in it goes stale when the theme changes: the next
// drawing reads the new colour.
class ThemedGlyphEngine : public QIconEngine
{
public:
    ThemedGlyphEngine(char32_t codePoint, ThemeRole role) : codePoint_(codePoint), role_(role) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The namespace has to be spelled out, because the member function of the same name hides
        // the free one here.
        material::paint(*painter, rect, codePoint_, colorFor(mode));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap result(size);
        // A new pixmap starts with undefined content, so it is cleared before the glyph goes on
        // top.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, result.rect(), mode, state);
        return result;
    }

    // QIcon asks for a copy when a shared icon is about to be changed; the new owner deletes it.
    QIconEngine *clone() const override { return new ThemedGlyphEngine(codePoint_, role_); }

private:
    // Reads the role from the theme at the moment of drawing. For a disabled icon the alpha is set
    // to 0.38, about 97 of 255, whatever alpha the theme colour had; the other modes use the
    // colour unchanged.
    QColor colorFor(QIcon::Mode mode) const
    {
        QColor color = themeInForce().*role_;
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.38f);
        return color;
    }

    char32_t codePoint_;
    // A pointer to a member of AppTheme: it says which colour to take and needs a theme to give a
    // value.
    ThemeRole role_;
};

}  // namespace

QString iconName(char32_t codePoint)
{
    // The lookup adds nothing to the table. For example, closeDialog (0xE16A) gives "close", while
    // 0 has no entry and gives the fallback.
    return names().value(codePoint, QStringLiteral("help_outline"));
}

// Loads the font once and remembers the family name for every later call, the fallback included.
// The first call needs the application object to exist, as the font database and the program's
// directory depend on it.
QString fontFamily()
{
    static const QString family = [] {
        const QStringList paths = {
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/MaterialIcons-Regular.ttf"),
        };
        // The system's copy is tried before the one beside the program. A file that cannot be
        // loaded gives -1, and one without a family is passed over too, so the loop goes on to the
        // next path.
        for (const QString &path : paths) {
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty())
                    return families.first();
            }
        }
        // With neither file loaded, Qt is left to look for an installed font of this name.
        return QStringLiteral("Material Icons");
    }();
    return family;
}

// Writes the ligature name centred in the rectangle. The painter's font and pen are saved and
// restored, so callers find their own settings again afterwards.
void paint(QPainter &painter, const QRectF &rect, char32_t codePoint, const QColor &color)
{
    QFont font(fontFamily());
    // The shorter side sets the glyph size, so it fits a rectangle that is not square; 40 by 24
    // gives 24 pixels.
    font.setPixelSize(int(qMin(rect.width(), rect.height())));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, iconName(codePoint));
    painter.restore();
}

// The colour is fixed in the pixmap, so a theme switch does not reach an icon made here. The cache
// has no lock and holds pixmaps, so calls belong on the GUI thread.
QIcon icon(char32_t codePoint, const QColor &color, int size)
{
    // Rows of a list ask for the same few glyphs over and over: each is
    // drawn once and shared.
    static QHash<quint64, QIcon> drawn;
    // Packs all that decides the picture into one number: the code point from bit 40 up, the size
    // in bits 32 to 39, the colour with its alpha below. 0xE5CD at size 24 in opaque black gives
    // 0xE5CD18FF000000. Sizes from 0 to 255 fit their byte.
    const quint64 key = quint64(codePoint) << 40 | quint64(size & 0xFF) << 32 | color.rgba();
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    // Drawn at twice the size to stay sharp on dense screens: size 24 takes 48 by 48 pixels, while
    // the ratio of 2 lets the painter work in a 24 by 24 square.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, size, size), codePoint, color);
    // Painting has to end before the icon shares the pixmap.
    painter.end();
    // Emptying the whole cache keeps it at 256 entries or fewer. Icons already handed out stay
    // valid, because QIcon shares its data by reference count.
    if (drawn.size() >= kDrawnIconsKept)
        drawn.clear();
    return *drawn.insert(key, QIcon(pixmap));
}

QIcon icon(char32_t codePoint, ThemeRole role)
{
    // The icon takes ownership of the engine. It bypasses the cache, whose key needs a colour
    // known in advance.
    return QIcon(new ThemedGlyphEngine(codePoint, role));
}

}  // namespace material
