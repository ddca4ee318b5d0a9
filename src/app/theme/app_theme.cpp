/*
 * Derives a whole light or dark theme from one seed colour by holding the hue and varying
 * saturation and lightness. themeFor fills every role, palette() passes a part of them to Qt
 * widgets, and themeOf goes the other way, rebuilding the theme from a palette's window colour. A
 * few roles, such as errors, warnings and user roles, use fixed colours or hues instead of the
 * seed's.
 */
#include "app/theme/app_theme.h"

#include <cmath>

namespace {

// A colour of the seed's hue at the given tone (0 black … 100 white).
QColor tone(float saturation, int value)
{
    const QColor seed = QColor::fromRgba(kSeedColor);
    // The seed's hue is about 0.64 of the circle; tone 40 becomes lightness 0.40. This is HSL
    // lightness, so equal tones of different hues need not look equally bright.
    return QColor::fromHslF(seed.hslHueF(), saturation, value / 100.0f);
}

QColor primaryTone(int value)
{
    return tone(QColor::fromRgba(kSeedColor).hslSaturationF(), value);
}

QColor neutralTone(int value)
{
    // So little saturation leaves a near-grey with a trace of the seed's hue.
    return tone(0.06f, value);
}

QColor neutralVariantTone(int value)
{
    return tone(0.12f, value);
}

QFont themeFont()
{
    QFont font;
    // Families are tried in this order; the emoji font stands last so that text fonts are
    // preferred for ordinary characters.
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("HarmonyOS_Sans_SC"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    return font;
}

}  // namespace

QPalette AppTheme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, surface);
    p.setColor(QPalette::WindowText, onSurface);
    // In the dark theme this equals the window surface, tone 6; in the light one it is white
    // against tone 98.
    p.setColor(QPalette::Base, dark ? neutralTone(6) : neutralTone(100));
    p.setColor(QPalette::AlternateBase, surfaceContainer);
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::PlaceholderText, onSurfaceVariant);
    p.setColor(QPalette::Button, surfaceContainer);
    p.setColor(QPalette::ButtonText, onSurface);
    p.setColor(QPalette::BrightText, error);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::LinkVisited, primary);
    p.setColor(QPalette::ToolTipBase, surfaceContainer);
    p.setColor(QPalette::ToolTipText, onSurface);
    p.setColor(QPalette::Light, dark ? neutralTone(30) : neutralTone(100));
    p.setColor(QPalette::Midlight, outlineVariant);
    p.setColor(QPalette::Mid, outline);
    p.setColor(QPalette::Dark, dark ? neutralTone(4) : neutralTone(60));
    p.setColor(QPalette::Shadow, Qt::black);
    // The calls above set a role for all colour groups, so the disabled colours must come after
    // them or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, onSurfaceVariant);
    return p;
}

QColor AppTheme::mutedText() const
{
    return onSurfaceVariant.isValid() ? onSurfaceVariant : onSurface;
}

QColor AppTheme::lineVariant() const
{
    return outlineVariant.isValid() ? outlineVariant : outline;
}

QColor AppTheme::surfaceLevel(const QColor &level) const
{
    // A default-constructed QColor is invalid, which is how an unset role is recognised. Themes
    // from themeFor set every role, so the fallback serves themes filled in by other means.
    return level.isValid() ? level : surface;
}

QColor AppTheme::selectedFill() const
{
    return selectionFill.isValid() ? selectionFill : selection;
}

AppTheme themeFor(bool dark)
{
    // Tone of each role in the light and the dark theme.
    const auto pick = [dark](int light, int darkTone) { return dark ? darkTone : light; };
    AppTheme theme;
    theme.dark = dark;
    theme.primary = primaryTone(pick(40, 80));
    theme.onPrimary = primaryTone(pick(100, 20));
    const QColor seed = QColor::fromRgba(kSeedColor);
    // Hues run from 0 to 1, so a shifted one is wrapped: here 0.64 + 0.11 stays at 0.75, while the
    // 0.58 shift further down gives 1.22 and wraps to 0.22.
    theme.secondary = QColor::fromHslF(std::fmod(seed.hslHueF() + 0.11f, 1.0f), 0.55f, pick(48, 76) / 100.0f);
    theme.primaryContainer = primaryTone(pick(90, 30));
    theme.onPrimaryContainer = primaryTone(pick(10, 90));
    // Dark surfaces get lighter as they rise: 6, 12, 16, 24. Light ones do not follow one
    // direction, as cards are white on a tone 94 container.
    theme.surface = neutralTone(pick(98, 6));
    theme.surfaceContainer = neutralTone(pick(94, 12));
    theme.cardSurface = neutralTone(pick(100, 16));
    theme.raisedSurface = neutralTone(pick(90, 24));
    theme.onSurface = neutralTone(pick(10, 90));
    theme.onSurfaceVariant = neutralVariantTone(pick(30, 80));
    theme.faintText = neutralVariantTone(pick(45, 65));
    theme.outline = neutralVariantTone(pick(50, 60));
    theme.outlineVariant = neutralVariantTone(pick(80, 30));
    theme.divider = neutralVariantTone(pick(88, 22));
    theme.error = dark ? QColor(0xFF, 0xB4, 0xAB) : QColor(0xBA, 0x1A, 0x1A);
    // Amber tones for warnings, legible on the base and the card surface.
    theme.warning = dark ? QColor(0xFF, 0xB9, 0x5C) : QColor(0x8F, 0x4E, 0x00);
    theme.warningContainer = dark ? QColor(0x6D, 0x3A, 0x00) : QColor(0xFF, 0xDC, 0xBE);
    theme.onWarningContainer = dark ? QColor(0xFF, 0xDC, 0xBE) : QColor(0x2E, 0x15, 0x00);
    theme.alternateHeading =
        QColor::fromHslF(std::fmod(seed.hslHueF() + 0.58f, 1.0f), 0.5f, pick(36, 74) / 100.0f);
    // Badge colours take their hue from secondary, which therefore has to be set before this
    // point.
    theme.badgeFill = QColor::fromHslF(theme.secondary.hslHueF(), 0.6f, pick(88, 30) / 100.0f);
    theme.onBadge = QColor::fromHslF(theme.secondary.hslHueF(), 0.6f, pick(18, 90) / 100.0f);
    theme.selection = theme.primary;
    theme.selectionFill = primaryTone(pick(92, 28));
    theme.onSelection = primaryTone(pick(12, 92));
    // Fixed hues keep administrators and users apart whatever the seed is; guests get a muted
    // neutral.
    theme.roleAdmin = QColor::fromHslF(0.76f, 0.55f, pick(45, 75) / 100.0f);
    theme.roleUser = QColor::fromHslF(0.40f, 0.60f, pick(32, 62) / 100.0f);
    theme.roleGuest = neutralVariantTone(pick(42, 68));
    theme.tertiary = QColor::fromHslF(std::fmod(seed.hslHueF() + 0.83f, 1.0f), 0.6f, pick(36, 70) / 100.0f);
    theme.font = themeFont();
    return theme;
}

AppTheme themeOf(const QPalette &palette)
{
    // Window carries the surface role: tone 98 has a lightness near 250 and tone 6 one near 15, so
    // both fall clearly on their side of 128. Only the brightness is recovered; other colours
    // changed in the palette are not carried over.
    return themeFor(palette.color(QPalette::Window).lightness() < 128);
}

AppTheme lightTheme()
{
    return themeFor(false);
}

AppTheme darkTheme()
{
    return themeFor(true);
}
