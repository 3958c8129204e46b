#include "kyr/ReportLayout.h"

#include "kyr/KyrState.h"

namespace kyr {

ReportLayout LayoutActionReport(float labelWidth, float labelHeight) {
    const KyrState& k = Kyr();
    // The margin is taken in horizontal twips for both directions.
    const float m = 8 * k.TwipsPerPixelX;
    const float frameHeight = (2 * k.EdgeHeight + k.CaptionHeight) * k.TwipsPerPixelY;
    ReportLayout layout;
    layout.Width = 2 * m + labelWidth + 2 * k.EdgeWidth * k.TwipsPerPixelX;
    if (layout.Width < ReportMinWidth) layout.Width = ReportMinWidth;
    layout.Height = 2 * m + labelHeight + frameHeight;
    if (layout.Height < ReportMinHeight) layout.Height = ReportMinHeight;
    layout.LabelLeft = (layout.Width - labelWidth) / 2;
    layout.LabelTop = (layout.Height - frameHeight - labelHeight) / 2;
    return layout;
}

}  // namespace kyr
