// Arguments and options shared by the vellmap-cli commands, with their checks.

#include "cli/options.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

// A CLI11 check whose text appears after the option's name: "--levels: ...".
CLI::Validator check(std::function<std::string(const std::string&)> problem)
{
    return CLI::Validator([problem = std::move(problem)](std::string& value) { return problem(value); }, "");
}

}  // namespace

// Succeeds only if the number uses up the whole text: "12" gives 12, while "12a", "+5", " 5" and a
// value too big for 64 bits give nothing. A minus sign is read, so "-5" gives -5 and the caller's
// range has to refuse it.
std::optional<std::int64_t> parseWholeNumber(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CLI::Option* addPathArgument(CLI::App& app, const std::string& name, std::string& into, const std::string& help)
{
    // required() only demands that the argument is present; a quoted empty string is present too,
    // so the check refuses it separately.
    return app.add_option(name, into, help)
        ->required()
        ->type_name("")
        ->check(check([](const std::string& v) { return v.empty() ? "an empty name is no file" : ""; }));
}

CLI::Option* addFileOption(CLI::App& app, const std::string& name, const std::string& typeName, std::string& into,
                           const std::string& help)
{
    // The check runs only when the option is given, so leaving it out keeps `into` as it was,
    // while an explicit empty name is an error.
    return app.add_option(name, into, help)
        ->type_name(typeName)
        ->check(check([](const std::string& v) { return v.empty() ? "an empty name is no file" : ""; }));
}

CLI::Option* addOutputOption(CLI::App& app, const std::string& typeName, std::string& into, const std::string& help)
{
    // The option is returned so that a command can add checks of its own, as render does for the
    // file extension.
    return app.add_option("-o,--output", into, help)
        ->required()
        ->type_name(typeName)
        ->check(check([](const std::string& v) { return v.empty() ? "an empty name is no file" : ""; }));
}

CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, const std::string& typeName,
                                  std::int64_t min, std::int64_t max, std::function<void(std::int64_t)> store,
                                  const std::string& help)
{
    // An empty result means the value is accepted. Both bounds are included: for 1 to 1000, "1000"
    // passes and "1001" gets the message.
    auto problem = [min, max](const std::string& v) -> std::string {
        auto n = parseWholeNumber(v);
        if (n && *n >= min && *n <= max) return {};
        return "takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" + v + "'";
    };
    // CLI11 runs the check before this callback, so the parse cannot come back empty here.
    auto set = [store = std::move(store)](const std::string& v) { store(*parseWholeNumber(v)); };
    return app.add_option_function<std::string>(name, set, help)->type_name(typeName)->check(check(problem));
}

CLI::Option* addSecondsOption(CLI::App& app, const std::string& name, double& into, const std::string& help)
{
    auto parse = [](const std::string& v) -> std::optional<double> {
        double value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        return value;
    };
    auto problem = [parse](const std::string& v) -> std::string {
        auto s = parse(v);
        // from_chars also reads "inf" and "nan". Infinity is above 0, so the finite test is what
        // keeps it out.
        if (s && std::isfinite(*s) && *s > 0) return {};
        return "takes a number of seconds above 0, not '" + v + "'";
    };
    // `into` is held by reference and written during parsing, so the caller's variable must live
    // at least that long.
    auto set = [parse, &into](const std::string& v) { into = *parse(v); };
    return app.add_option_function<std::string>(name, set, help)->type_name("SECONDS")->check(check(problem));
}

}  // namespace cli
