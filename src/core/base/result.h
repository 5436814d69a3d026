// A value or the reason it could not be produced: the error policy of the core's file and parse
// functions (no exceptions cross the core's interface).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velor {

/// Why an operation failed, in plain words for a log or the CLI; the GUI maps failures to its
/// language-file messages itself.
struct Error
{
    std::string message;
};

/// Holds either a value of T or an Error (a small stand-in for std::expected).
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    bool has_value() const { return ok(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    /// The value, or `fallback` after a failure.
    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/// Success or the reason of a failure, for operations without a value.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)) {}

    static Status success() { return {}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

/// Keeps the first failure of steps that are all taken even after one fails (a clean-up, the
/// rebuild of several files): `first` takes `next` only while it holds no failure.
inline void keepFirstFailure(Status& first, Status next)
{
    if (first.ok() && !next.ok())
        first = std::move(next);
}

} // namespace velor
