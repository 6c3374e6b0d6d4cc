#pragma once
// The arguments and options several commands share, so that each is named, checked and
// described the same way everywhere.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cli {

// A required file or folder argument, e.g. "FILE.map".
CLI::Option* addPathArgument(CLI::App& app, const std::string& name, std::string& into, const std::string& help);

// An optional file option, e.g. "--map IN.map"; `into` stays empty when it is not given.
CLI::Option* addFileOption(CLI::App& app, const std::string& name, const std::string& typeName, std::string& into,
                           const std::string& help);

// A required -o/--output file or folder.
CLI::Option* addOutputOption(CLI::App& app, const std::string& typeName, std::string& into, const std::string& help);

// A decimal whole number from `min` to `max`.
CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, const std::string& typeName,
                                  std::int64_t min, std::int64_t max, std::function<void(std::int64_t)> store,
                                  const std::string& help);

template <class T>
CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, const std::string& typeName, T& into,
                                  std::int64_t min, std::int64_t max, const std::string& help)
{
    return addWholeNumberOption(app, name, typeName, min, max, [&into](std::int64_t v) { into = static_cast<T>(v); },
                                help);
}

template <class T>
CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, const std::string& typeName,
                                  std::optional<T>& into, std::int64_t min, std::int64_t max, const std::string& help)
{
    return addWholeNumberOption(app, name, typeName, min, max, [&into](std::int64_t v) { into = static_cast<T>(v); },
                                help);
}

// A number of seconds above zero (fractions allowed; not nan or infinite).
CLI::Option* addSecondsOption(CLI::App& app, const std::string& name, double& into, const std::string& help);

// Parses all of `text` as a decimal whole number; nothing on a sign, space or overflow mismatch.
std::optional<std::int64_t> parseWholeNumber(const std::string& text);

}  // namespace cli
