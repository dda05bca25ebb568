#pragma once
// A text field of fixed capacity: assignment keeps at most N characters (code points, not bytes).
#include <compare>
#include <string>
#include <string_view>

#include "core/cp1250.h"

namespace kvr {

template <size_t N>
class Text {
  public:
    static constexpr size_t capacity = N;

    Text() = default;
    Text(std::string_view s) { assign(s); }
    Text(const char* s) { assign(s); }
    Text(const std::string& s) { assign(s); }

    Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    Text& operator=(const char* s) { return *this = std::string_view(s); }
    Text& operator=(const std::string& s) { return *this = std::string_view(s); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    size_t length() const { return utf8Length(value_); }
    void clear() { value_.clear(); }

    friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }
    friend bool operator==(const Text& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const Text& a, const char* b) { return a.value_ == b; }
    friend auto operator<=>(const Text& a, const Text& b) { return a.value_ <=> b.value_; }
    friend std::string operator+(const Text& a, std::string_view b) { return a.value_ + std::string(b); }
    friend std::string operator+(std::string_view a, const Text& b) { return std::string(a) + b.value_; }

  private:
    void assign(std::string_view s) {
        // Fast path: byte length within capacity means code points are too.
        value_ = s.size() <= N ? std::string(s) : utf8Left(s, N);
    }
    std::string value_;
};

// Sets a field that is shown as it stands: the whole text when it fits, else its first N - 1
// characters and "…", so a reader sees where it was cut.
template <size_t N>
void assignElided(Text<N>& field, std::string_view s) {
    static_assert(N > 1);
    if (s.size() <= N || utf8Length(s) <= N)
        field = s;
    else
        field = utf8Left(s, N - 1) + "…";
}

}  // namespace kvr
