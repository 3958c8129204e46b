#pragma once
// The conversion's steps as a test gives them: each step the test fills runs
// its function, each other one the interface's own body (as while nothing is
// passed in). Passed in for the fixture's span.
#include <functional>
#include <string>

#include "convert/ConvertServices.h"

namespace convert::testing {

class FakeConversionSteps : public IConversionSteps {
  public:
    std::function<std::string(const TxtEngineRequest&)> TxtEngine;
    std::function<void(std::string&, bool)> Fb2Description;
    std::function<bool(const std::string&, const std::string&, float, float)> SizedPng;

    FakeConversionSteps() { ConversionSteps().Use(this); }
    ~FakeConversionSteps() override { ConversionSteps().Use(nullptr); }
    FakeConversionSteps(const FakeConversionSteps&) = delete;
    FakeConversionSteps& operator=(const FakeConversionSteps&) = delete;

    std::string ConvertTxtToHtml0(const TxtEngineRequest& request) override {
        return TxtEngine ? TxtEngine(request) : IConversionSteps::ConvertTxtToHtml0(request);
    }
    void InsertFb2Description(std::string& html, bool markCentred) override {
        if (Fb2Description) return Fb2Description(html, markCentred);
        IConversionSteps::InsertFb2Description(html, markCentred);
    }
    bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                                  float height) override {
        if (SizedPng) return SizedPng(source, target, width, height);
        return IConversionSteps::ConvertPictureToSizedPng(source, target, width, height);
    }
};

}  // namespace convert::testing
