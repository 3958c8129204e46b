#include "hyphen/HyphenMessages.h"

namespace hyphen {

namespace {

struct Message {
    HyphenMsg Id;
    const char* Text;
};

// The credit lines at the end of a fitted book; the contact line names the
// program's maker.
constexpr Message Messages[] = {
    {HyphenMsg::CreditCreated, "This file was created"},
    {HyphenMsg::CreditProgram, "with Foliocrafter program"},
    {HyphenMsg::CreditContact, "foliocrafter@foliocrafter.example"},
};

}  // namespace

const char* MessageText(HyphenMsg id) {
    for (const Message& m : Messages) {
        if (m.Id == id) return m.Text;
    }
    return "";
}

}  // namespace hyphen
