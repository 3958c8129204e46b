#include "core/FormPlacement.h"

#include <algorithm>
#include <utility>

namespace core {

bool PlaceFormRelative(const FormRect& ref, FormRect& form, int32_t mode, float dx, float dy,
                       float W, float H) {
    const float L0 = ref.Left, T0 = ref.Top, W0 = ref.Width, H0 = ref.Height;
    const float R0 = L0 + W0, B0 = T0 + H0, W1 = form.Width, H1 = form.Height;
    float x = 0, y = 0;
    switch (mode) {
        case LeftToRightTopToTop:
            x = R0;
            y = T0;
            break;
        case LeftToRightTopToBottom:
            x = R0;
            y = B0;
            break;
        case LeftToLeftTopToBottom:
            x = L0;
            y = B0;
            break;
        case LeftToRightBottomToBottom:
            x = R0;
            y = B0 - H1;
            break;
        case LeftToLeftBottomToBottom:
            x = L0;
            y = B0 - H1;
            break;
        case ScreenLeftTop:
            x = 0;
            y = 0;
            break;
        case ScreenLeftBottom:
            x = 0;
            y = H - H1;
            break;
        case ScreenRightTop:
            x = W - W1;
            y = 0;
            break;
        case ScreenRightBottom:
            x = W - W1;
            y = H - H1;
            break;
        case ScreenCenter:
            x = (W - W1) / 2;
            y = (H - H1) / 2;
            break;
        case ScreenXorCenterVerTop:
            x = (W - W1) / 2;
            y = 0;
            break;
        case ScreenXorCenterVerBottom:
            x = (W - W1) / 2;
            y = H - H1;
            break;
        case ScreenVerCenterHorLeft:
            x = 0;
            y = (H - H1) / 2;
            break;
        case ScreenVerCenterHorRight:
            x = W - W1;
            y = (H - H1) / 2;
            break;
        case ParentCenter:
            x = L0 + (W0 - W1) / 2;
            y = T0 + (H0 - H1) / 2;
            break;
        case ParentXorCenterTopToTop:
            x = L0 + (W0 - W1) / 2;
            y = T0;
            break;
        case ParentXorCenterTopToBottom:
            x = L0 + (W0 - W1) / 2;
            y = B0;
            break;
        case ParentXorCenterBottomToBottom:
            x = L0 + (W0 - W1) / 2;
            y = B0 - H1;
            break;
        case ParentVerCenterLeftToLeft:
            x = L0;
            y = T0 + (H0 - H1) / 2;
            break;
        case ParentVerCenterLeftToRight:
            x = R0;
            y = T0 + (H0 - H1) / 2;
            break;
        case ParentVerCenterRightToRight:
            x = R0 - W1;
            y = T0 + (H0 - H1) / 2;
            break;
        default:
            return false;
    }
    x += dx;
    y += dy;
    if (x < 0) x = 0;
    if (x + W1 > W) x = W - W1;
    if (y < 0) y = 0;
    if (y + H1 > H) y = H - H1;
    form.Left = x;
    form.Top = y;
    return true;
}

namespace {

float Overlap(const FormRect& a, const FormRect& b) {
    const float w = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    const float h = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

FormRect InsideArea(FormRect r, const FormRect& area) {
    r.Left = std::max(area.Left, std::min(r.Left, area.Left + area.Width - r.Width));
    r.Top = std::max(area.Top, std::min(r.Top, area.Top + area.Height - r.Height));
    return r;
}

}  // namespace

FormRect PlaceClearOf(float width, float height, const FormRect& area,
                      const std::vector<FormRect>& avoid) {
    std::vector<FormRect> places;
    for (const FormRect& r : avoid) {
        places.push_back({r.Left - width, r.Top, width, height});
        places.push_back({r.Left + r.Width, r.Top, width, height});
        places.push_back({r.Left, r.Top - height, width, height});
        places.push_back({r.Left, r.Top + r.Height, width, height});
    }
    const float right = area.Left + area.Width - width, bottom = area.Top + area.Height - height;
    for (const auto& [x, y] : {std::pair{area.Left, area.Top}, std::pair{right, area.Top},
                               std::pair{area.Left, bottom}, std::pair{right, bottom}})
        places.push_back({x, y, width, height});
    FormRect best{area.Left, area.Top, width, height};
    float least = -1;
    for (const FormRect& p : places) {
        const FormRect placed = InsideArea(p, area);
        float hidden = 0;
        for (const FormRect& r : avoid) hidden += Overlap(placed, r);
        if (least < 0 || hidden < least) {
            least = hidden;
            best = placed;
        }
        if (hidden == 0) break;
    }
    return best;
}

}  // namespace core
