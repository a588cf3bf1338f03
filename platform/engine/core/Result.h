#pragma once
// Result<T>: what a call that can fail in an expected way gives back (text that is not the
// JSON asked for, a file that cannot be read): its value, or a text saying why not. The
// caller has to look before taking the value:
//   engine::Result<Book> book = ReadBook(json);
//   if (!book) return engine::Failure("book " + key + ": " + book.error());
//   Use(book.value());
// Taking the value of a failure (or the error of a success) is a broken invariant.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The failing side of any Result, built where the failure is found.
struct [[nodiscard]] Failure {
    explicit Failure(std::string text) : text(std::move(text)) {}
    std::string text;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state(std::in_place_index<1>, std::move(failure.text)) {}

    bool ok() const { return state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(Checked(true)); }
    T& value() & { return std::get<0>(Checked(true)); }
    T&& value() && { return std::get<0>(std::move(Checked(true))); }
    const std::string& error() const { return std::get<1>(Checked(false)); }

private:
    // By index: a Result<std::string> holds two alternatives of the same type.
    std::variant<T, std::string>& Checked([[maybe_unused]] bool wantValue) {
        assert(ok() == wantValue);
        return state;
    }
    const std::variant<T, std::string>& Checked([[maybe_unused]] bool wantValue) const {
        assert(ok() == wantValue);
        return state;
    }

    std::variant<T, std::string> state;
};

}  // namespace engine
