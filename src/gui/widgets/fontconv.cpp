// Conversions between stored fonts and Qt fonts.
#include "gui/widgets/fontconv.h"

#include "gui/widgets/guitext.h"

namespace velor {

QFont toQFont(const FontSpec& spec)
{
    QFont font(qs(spec.name));
    // A size of zero or less keeps QFont's default point size.
    if (spec.size > 0)
        font.setPointSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

FontSpec fromQFont(const QFont& font, int charset)
{
    FontSpec spec;
    spec.name = us(font.family());
    // pointSize() is -1 for a font sized in pixels, and such a font is stored at 8 points.
    spec.size = font.pointSize() > 0 ? font.pointSize() : 8;
    spec.charset = charset;
    spec.bold = font.bold();
    spec.italic = font.italic();
    return spec;
}

} // namespace velor
