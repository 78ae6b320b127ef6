#pragma once
// One JSON object on one line, built key by key, so that a later key (an
// example graph, a count) is one more add().

#include <string>
#include <string_view>

#include "core/shown_text.h"

namespace thornring::cli {

class JsonLine {
 public:
  JsonLine& add(std::string_view key, std::string_view value) {
    return addRaw(key, jsonString(value));
  }
  JsonLine& addNull(std::string_view key) { return addRaw(key, "null"); }
  // A value already written as JSON: a number, a list.
  JsonLine& addJson(std::string_view key, std::string_view json) { return addRaw(key, json); }
  std::string text() const { return text_ + "}"; }
  // The object so far, open for keys written by hand after it: "{..., ".
  std::string opening() const { return text_.size() > 1 ? text_ + ", " : text_; }

 private:
  JsonLine& addRaw(std::string_view key, std::string_view json) {
    if (text_.size() > 1) text_ += ", ";
    text_ += jsonString(key);
    text_ += ": ";
    text_ += json;
    return *this;
  }

  std::string text_ = "{";
};

}  // namespace thornring::cli
