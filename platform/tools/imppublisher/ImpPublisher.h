#pragma once
// The IMP publisher component as the exports see it: a project that holds the
// book's data and options and a builder that compiles a project into an .imp
// book, raising its two events while the build call runs. The component itself
// is outside this suite; CreateImpPublisher answers null until one is
// registered, and every caller then goes its failure path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace imppub {

class IImpProject {
  public:
    virtual ~IImpProject() = default;
    virtual void Reset() = 0;
    virtual void SetSourceFile(const std::string& path) = 0;
    virtual void SetLanguage(const std::string& code) = 0;
    virtual void SetFirstSwitch(bool on) = 0;
    virtual void SetSecondSwitch(bool on) = 0;
    virtual void SetDevice(int32_t code) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetAuthor(const std::string& author) = 0;
    virtual void SetGenre(const std::string& genre) = 0;
    virtual void SetIdentifier(const std::string& id) = 0;
    virtual void SetOutputFile(const std::string& path) = 0;
    virtual void SetOutputFolder(const std::string& folder) = 0;
};

// The builder's events: the parser's position in the source (bytes), and an
// error or state report of which only the second text matters.
struct ImpBuilderEvents {
    std::function<void(int32_t position)> OnParserFeedback;
    std::function<void(const std::string& first, const std::string& second)> OnError;
};

class IImpBuilder {
  public:
    virtual ~IImpBuilder() = default;
    virtual void SetEvents(ImpBuilderEvents events) = 0;
    virtual void SetDevice(int32_t code) = 0;
    virtual void AttachProject(IImpProject& project, int32_t mode) = 0;
    virtual void SetBuilderSwitch(int32_t value) = 0;
    // Returns when the book is written or the component gave up.
    virtual void Build(IImpProject& project) = 0;
};

struct ImpPublisher {
    std::unique_ptr<IImpProject> Project;
    std::unique_ptr<IImpBuilder> Builder;
};

using ImpPublisherFactory = std::function<ImpPublisher()>;

// A fresh project and builder; both null when no component is present.
ImpPublisher CreateImpPublisher();
// True when a component is in place, without making a project.
bool ImpPublisherPresent();
// Puts a component in place (null: none again).
void RegisterImpPublisher(ImpPublisherFactory factory);

}  // namespace imppub
