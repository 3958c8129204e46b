// The rule for pages from outside stands where the engine takes it, and the
// page's document type stays its first word.
#include <gtest/gtest.h>

#include <string>

#include "platform/webview/PagePolicy.h"

namespace {

using webview::BookPagePolicy;
using webview::WithBookPagePolicy;

TEST(BookPagePolicy, StandsBeforeThePageAndAfterItsDocumentType) {
    const std::string rule(BookPagePolicy);
    const struct {
        std::string page, shown;
    } cases[] = {
        {"<html><body>x</body></html>", rule + "<html><body>x</body></html>"},
        {"<!DOCTYPE html><html>x", "<!DOCTYPE html>" + rule + "<html>x"},
        {"\r\n <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">x",
         "\r\n <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">" + rule + "x"},
        // A document type cut short is no document type.
        {"<!DOCTYPE html", rule + "<!DOCTYPE html"},
        {"", rule},
    };
    for (const auto& c : cases) EXPECT_EQ(WithBookPagePolicy(c.page), c.shown) << c.page;
}

}  // namespace
