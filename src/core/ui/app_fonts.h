#pragma once

#include <QString>
#include <QStringList>

namespace orvella::ui {

// The application's type faces, carried in the program as resources (:/fonts/ui) that the
// build copies from the Debian font packages. The themes' family "Poppins" has no Debian
// package; League Spartan (fonts-league-spartan), a free geometric sans with the same
// weights, stands in for it. Manrope comes from fonts-manrope.
class AppFonts final
{
public:
    // The family name the themes use; resolved to the stand-in by a font substitution.
    static constexpr const char* kThemeFamily = "Poppins";

    // Loads the faces (once per process; later calls only report). Returns the families loaded.
    static QStringList load();

    // The family that renders kThemeFamily: League Spartan when loaded, else a system sans.
    static QString mainFamily();
    // "Manrope" when loaded, else mainFamily().
    static QString manropeFamily();

    // The font files, in the resources.
    static QStringList mainFontFiles();
    static QStringList manropeFontFiles();
};

} // namespace orvella::ui
