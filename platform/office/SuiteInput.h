#pragma once
// An HTML page as the office suite must be given it to read it as the HTML
// standard reads it. The suite reads a numeric reference below 256 as a byte
// of the page's code page ("&#233;" of a Windows-1251 page as "й", where the
// standard and the word processor read "é"); a named entity it reads as the
// standard does.
#include <string>
#include <string_view>

namespace office {

// The page with each numeric reference from 128 to 255, decimal or
// hexadecimal, written as what the standard reads there: from 160 on as its
// Latin-1 entity name, from 128 to 159 as the decimal reference of the
// Windows-1252 character at that byte. Everything else stays.
std::string WithReferencesTheSuiteReads(std::string_view html);

}  // namespace office
