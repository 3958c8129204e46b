#pragma once
// The made file against the program's own schema, the one Kyr validates
// with: a genre the schema does not know becomes the nearest one it knows,
// and any other fault is told with its element and line.
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace fb2 {

// A genre of the description the schema does not know, and what the file
// has in its place ("" when it has none).
struct GenreChange {
    std::string From, To;
};

class Fb2SchemaCheck {
  public:
    // The schema's file-system path; a file that is not there checks nothing.
    explicit Fb2SchemaCheck(std::string schemaFsPath);
    bool Ready() const { return ready_; }
    // The schema takes the code as the genre of a description.
    bool Accepts(const std::string& genre) const;
    // The file's first fault, as XML and against the schema (its bytes as
    // written, in the encoding its declaration names); Ok when it has none.
    // Without a schema the file is checked as XML.
    xml::XmlParseError Check(const std::string& file) const;

  private:
    std::string path_;
    bool ready_ = false;
};

// The code of the format's families nearest to a genre the schema does not
// know, read from its words ("psy_personal" is psychology, "literature_20"
// prose); a code of no family known is classic prose.
std::string NearestKnownGenre(const std::string& genre);

// Every genre of the description the schema does not take becomes the
// nearest one it does, or goes when there is none; the changes made.
std::vector<GenreChange> MendUnknownGenres(std::string& file, const Fb2SchemaCheck& schema);

// What the person is told of the changed genres (UTF-8); "" for none.
std::string GenreChangesMessage(const std::vector<GenreChange>& changes);

// A fault of the schema told as the person reads it: without the format's
// namespace in the names.
std::string SchemaFaultText(const xml::XmlParseError& fault);

}  // namespace fb2
