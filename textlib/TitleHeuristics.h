#pragma once
// Tests and repairs that the importers use while they look for the book's
// author and title among the first lines of a text: can a line be an author
// line, is it wholly bracketed or quoted, where does a line holding both
// author and title split, and were author and title found in the wrong
// order. The split and swap routines work on CurrentAuthor and CurrentTitle
// (HtmlText()).
#include <string>

namespace textlib {

// True when the line cannot be an author's name.
bool IsNotAuthorLine(const std::string& line);
// Half or more of the line's words hold a digit: a version, a date, a
// number, which names no author.
bool IsFigureLine(const std::string& line);
// True when the trimmed line (2 characters or more) is wrapped in parentheses
// or in double quotes.
bool IsEnclosedLine(const std::string& line);
// CurrentAuthor split at its last ".": the part after it becomes the title.
bool SplitAuthorTitleAtDot();
// CurrentAuthor split at its first " - " when the part before it reads as
// capitalised person names.
bool SplitAuthorTitleAtDash();
// CurrentAuthor split at its last "." when the part before it reads as a
// person's names of two words or more (not ending in an initial) and a title
// follows: "Lev Tolstoy. War and Peace".
bool SplitNamesAndTitleAtDot();
// A line that names a part of the book, never its author or title: a
// section's name alone ("Introduction", "Preface", "Contents"), a numbered
// section ("1. Setup", "2.3 Options") or a mark between asterisks
// ("* VOLUME ONE *").
bool IsSectionHeadingLine(const std::string& line);
// The line is a section's name alone ("Preface", "CONTENTS.", "Примечания").
bool IsSectionNameLine(const std::string& line);
// Punctuation, joining words and name particles removed, so that a list of
// names can be tested for proper case.
void RemoveNameParticles(std::string& text);
// Swaps CurrentAuthor and CurrentTitle when the title reads as names and the
// author does not.
bool FixAuthorTitleOrder();

// A publisher's header names the book's author and title on lines of their
// own after a label ("Author: ...", "Title: ..."); such a line's field and
// its value, trimmed.
enum class HeadField { None, Author, Title };
HeadField LabelledHeadField(const std::string& line, std::string& value);

// A book's head names its author under its title on a line of its own
// ("by Thomas Hale", "BY EMILY DICKINSON", "Por Benito Perez Galdos"):
// the name after the word, or "" when the line is no such line.
std::string BylineName(const std::string& line);
// The byline stands on one of this many lines of text below the title (a
// subtitle, the book's kind, "A Play in Five Acts", between them).
inline constexpr int BylineReach = 3;

// A line of a book's own contents list, which names chapters without being
// one: its column heading ("CHAPTER ... PAGE", "CHAP. PAGE", "PAGE") or a
// numbered entry that ends in its page number ("IV. HERO'S STORY 55",
// "XIII. \"THE RESCUE\" 197"; a page of up to three digits or in small
// roman numerals).
bool IsContentsListLine(const std::string& line);

// A heading of a play's act or scene, of a part, volume, canto or letter of
// a book: a word of core's ActWords and its number, a roman numeral, a
// figure or an ordinal ("Действие второе", "Явление XII", "Act II.", "АКТ
// ПЕРВЫЙ", "Letter 1"), or the ordinal before the word ("Premi\xE8re partie").
bool IsActHeading(const std::string& line);

// The line opens a part of the book's text, so that the book's head (its
// author and title) stands above it: a chapter word at its start, an act's,
// a part's or a letter's heading, a section's name ("Действующие лица",
// "Preface"), or a chapter's number alone ("XIV", "IV.", "12"; a year is
// none).
bool OpensAPartOfTheText(const std::string& line);

// A line that dates a letter or a diary's day: a few words, one of them a
// month's name (in any case form, or its short form), and a figure
// ("Апреля 8.", "St. Petersburgh, Dec. 11th, 17—.", "Geneva, May 18th").
bool IsDateLine(const std::string& line);

// A line that may be a writer's name under a letter: one to four words,
// each opened by a capital (an initial among them), no figure ("Макар
// Девушкин.", "S. VERNON.", "R. Walton"), and no heading by its words.
bool IsNameLine(const std::string& line);

// Initials alone ("В. Д.", "A.I."), which sign a letter and head nothing.
bool IsInitialsLine(const std::string& line);

}  // namespace textlib
