// The page's contract: the names and numbers the program hands the page's script when it
// starts (the event kinds, the modifier bits, the named keys, the files, the entry points), as
// one JSON object of named sections, so that the script repeats none of them. A new use adds a
// section; the page's modules read the sections they use and no others.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/front_end.h"
#include "platform/pc.h"

namespace platform::web {

// `text` as a JSON string, quoted and escaped.
std::string jsonString(std::string_view text);

class PageContract {
 public:
  struct Number {
    std::string_view name;
    int value;
  };
  struct Text {
    std::string_view name;
    std::string_view text;
  };

  // A section of names with their numbers: {"Key": 1, ...}.
  PageContract& numbers(std::string_view section, std::initializer_list<Number> entries);
  template <typename Table>
  PageContract& numbersOf(std::string_view section, const Table& table);
  // A section of names with their texts: {"setup": "zr.def", ...}.
  PageContract& texts(std::string_view section, std::initializer_list<Text> entries);
  // A section that is a list of texts: ["Enter", ...].
  PageContract& list(std::string_view section, const std::vector<std::string>& entries);
  // Takes the sections of `other` beside this one's (each section is given once).
  PageContract& merge(const PageContract& other);

  std::string json() const;

 private:
  PageContract& add(std::string_view section, std::string value);
  std::vector<std::pair<std::string, std::string>> sections_;  // name, JSON value
};

template <typename Table>
PageContract& PageContract::numbersOf(std::string_view section, const Table& table) {
  std::string value = "{";
  for (const auto& entry : table) {
    if (value.size() > 1) value += ",";
    value += jsonString(entry.name) + ":" + std::to_string(static_cast<int>(entry.value));
  }
  return add(section, value + "}");
}

// The sections of the page's front end: the event kinds, modifier and button bits of its queue,
// the key names it keeps from the browser, what its file calls answer.
PageContract frontEndContract();

// The names the page knows a notice and an end by (its message line, its end).
std::string_view pageNameOf(Notice notice);
std::string_view pageNameOf(EndCause cause);

}  // namespace platform::web
