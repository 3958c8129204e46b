#include "core/MessagePairs.h"

namespace core {

std::string FillInValues(const std::string& wording, const std::string& first,
                         const std::string& second) {
    std::string text;
    text.reserve(wording.size() + first.size() + second.size());
    for (size_t i = 0; i < wording.size(); ++i) {
        const bool mark = wording[i] == '%' && i + 1 < wording.size();
        if (mark && (wording[i + 1] == '1' || wording[i + 1] == '2')) {
            text += wording[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += wording[i];
        }
    }
    return text;
}

}  // namespace core
