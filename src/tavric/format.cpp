// Pascal-style number and date formatting: Write's real format, FloatToStr, Format and
// FormatDateTime.

#include "tavric/internal/format.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "tavric/host.h"

namespace tavric {

namespace {

// The decimal digits of |v| (40 significant) and the exponent of the first digit.
void decimalDigits(double v, std::string& digits, int& exp10)
{
    // One digit before the point and 39 after it give the 40 digits: 12.5 prints as
    // "1.2500...e+01", which becomes the digits "12500..." and exponent 1. Callers deal with zero,
    // infinities and NaN beforehand.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.39e", std::fabs(v));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
}

// Keeps `keep` digits, rounding half away from zero. May grow the exponent.
void roundDigits(std::string& digits, int& exp10, int keep)
{
    // A negative count means the value lies more than one place below the last kept digit, so it
    // cannot round up to anything.
    if (keep < 0) {
        digits = "0";
        return;
    }
    if (static_cast<size_t>(keep) >= digits.size()) {
        digits.append(static_cast<size_t>(keep) - digits.size(), '0');
        return;
    }
    // Only the first dropped digit decides, because the digits are already decimal. The carry then
    // runs left through the nines.
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0) {
        if (digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
            --i;
        } else {
            ++digits[static_cast<size_t>(i)];
            break;
        }
    }
    // The carry ran out of the first digit: "996" with keep 2 turns into "00", then "100", is cut
    // back to "10", and the exponent rises by one. With keep 0 the text is empty at this point, so
    // the single digit "1" is set directly.
    if (i < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exp10;
        if (keep == 0) digits = "1";
    }
}

std::string nonFinite(double v)
{
    if (std::isnan(v)) return "Nan";
    return v < 0 ? "-Inf" : "+Inf";
}

}  // namespace

// Pads with spaces up to width and does not shorten: a text that is already as wide, or a width of
// zero or less, comes back as it is.
std::string padLeft(const std::string& s, int width)
{
    if (width <= 0 || static_cast<int>(s.size()) >= width) return s;
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

// Builds sign, digit, point, decimals, "E", exponent sign and at least expDigits exponent digits.
// A positive number gets a space where the minus would be. A negative width means no field, so
// decimals is used unchanged.
std::string formatFloatScientific(double v, int decimals, int expDigits, int width)
{
    if (!std::isfinite(v)) return padLeft(nonFinite(v), width);
    if (width >= 0) {
        // The 5 counts the sign, first digit, point, "E" and exponent sign. With width 10 and
        // expDigits 3, two decimals fit, and 1.2345 gives " 1.23E+000". At least one decimal
        // stays, even if the text then exceeds the width.
        int fit = width - (5 + expDigits);
        decimals = std::max(1, std::min(decimals, fit));
    }
    std::string digits;
    int e = 0;
    if (v == 0) {
        digits = "0";
        e = 0;
    } else {
        decimalDigits(v, digits, e);
    }
    // One more than decimals, for the digit before the point. If rounding carries, 9.99 becoming
    // 10, e has already been raised for the exponent text below.
    roundDigits(digits, e, decimals + 1);
    if (v == 0) e = 0;
    std::string out = std::signbit(v) ? "-" : " ";
    out += digits[0];
    out += '.';
    out += digits.substr(1);
    out += 'E';
    out += e < 0 ? '-' : '+';
    std::string ex = std::to_string(std::abs(e));
    if (static_cast<int>(ex.size()) < expDigits) ex.insert(0, static_cast<size_t>(expDigits) - ex.size(), '0');
    out += ex;
    return padLeft(out, width);
}

// Writes v without an exponent and with exactly prec decimals, after limiting prec to 0..60.
// Digits past the 40 that decimalDigits() delivers are written as zeros, so very large values end
// in a run of zeros.
std::string formatFloatFixed(double v, int prec)
{
    if (!std::isfinite(v)) return nonFinite(v);
    if (prec < 0) prec = 0;
    if (prec > 60) prec = 60;
    std::string digits;
    int e = 0;
    if (v == 0) {
        digits = std::string(1, '0');
        e = 0;
    } else {
        decimalDigits(v, digits, e);
    }
    // Significant digits to keep: e + 1 before the point plus prec after it. For 123.456 with prec
    // 2, e is 2 and keep is 5, giving "123.46".
    int keep = e + 1 + prec;
    if (keep <= 0) {
        // Everything is below the last decimal: 0 or one unit of it.
        bool up = keep == 0 && digits[0] >= '5';
        // The minus appears only if a unit is left: with two decimals -0.001 gives "0.00", while
        // -0.006 gives "-0.01".
        std::string out = (up && v < 0) ? "-" : "";
        out += "0";
        if (prec > 0) {
            out += '.';
            out += std::string(static_cast<size_t>(prec - 1), '0');
            out += up ? '1' : '0';
        } else if (up) {
            out.back() = '1';
        }
        return out;
    }
    roundDigits(digits, e, keep);
    // Rounding may have raised e, so the count is taken again: 9.996 with prec 2 keeps 3 digits,
    // which become "100" with e = 1. Now 4 are needed, and the added zero makes "10.00".
    keep = e + 1 + prec;
    if (static_cast<int>(digits.size()) < keep) digits.append(static_cast<size_t>(keep) - digits.size(), '0');
    std::string intPart, frac;
    if (e >= 0) {
        intPart = digits.substr(0, static_cast<size_t>(e + 1));
        frac = digits.substr(static_cast<size_t>(e + 1));
    } else {
        intPart = "0";
        // The zeros between the point and the first digit: 0.05 has e = -2 and needs one.
        frac = std::string(static_cast<size_t>(-e - 1), '0') + digits;
        frac.resize(static_cast<size_t>(prec));
    }
    bool allZero = intPart.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (v < 0 && !allZero) ? "-" : "";
    out += intPart;
    if (prec > 0) out += "." + frac;
    return out;
}

// Shortest form with at most precision significant digits: trailing zeros are dropped and there is
// no point without decimals. Negative zero gives "0", as the zero test comes before the sign.
std::string floatToStr(double v, int precision)
{
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    std::string digits;
    int e = 0;
    decimalDigits(v, digits, e);
    roundDigits(digits, e, precision);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    // Tested after rounding, which can raise e. With precision 15, 1e15 becomes "1E15" and
    // 0.000001 becomes "1E-6", while 0.00001 stays in plain notation. With precision 3, 999.9
    // rounds to "100" with e = 3 and gives "1E3".
    if (e >= precision || e < -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(e);
        return out;
    }
    if (e >= 0) {
        // Zeros fill the places up to the point that the stripping above took away: 1500 arrives
        // as "15" with e = 3.
        if (static_cast<int>(digits.size()) <= e + 1) out += digits + std::string(static_cast<size_t>(e + 1) - digits.size(), '0');
        else out += digits.substr(0, static_cast<size_t>(e + 1)) + "." + digits.substr(static_cast<size_t>(e + 1));
    } else {
        out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    }
    return out;
}

namespace {

// Expects the text of formatFloatFixed(). The sign and the decimals are set aside so that only
// integer digits are counted: "-1234567.50" gives "-1,234,567.50".
std::string withThousands(const std::string& fixed)
{
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    if (dot == std::string::npos) dot = fixed.size();
    std::string intPart = fixed.substr(start, dot - start);
    std::string grouped;
    int count = 0;
    for (size_t i = intPart.size(); i-- > 0;) {
        grouped.insert(grouped.begin(), intPart[i]);
        // The test for i > 0 avoids a comma in front of the first digit, as in "123".
        if (++count % 3 == 0 && i > 0) grouped.insert(grouped.begin(), ',');
    }
    return fixed.substr(0, start) + grouped + fixed.substr(dot);
}

// Accepts a float or a plain integer for the real conversions. Characters and Booleans are stored
// as Int with a sub kind and are refused; conv serves only the error text.
double numberArg(const Value& v, char conv)
{
    if (v.kind == VK::Float) return v.f;
    if (v.kind == VK::Int && v.sub == Sub::None) return static_cast<double>(v.i);
    throw ScriptError(ErrorKind::Convert, std::string("Invalid argument index in format \"%") + conv + "\"");
}

}  // namespace

// Free Pascal's default currency format: grouped digits, then the currency sign "$".
std::string formatCurrency(double v, int decimals) { return withThousands(formatFloatFixed(v, decimals)) + "$"; }

// Reads each specifier as %[index:][-][width][.precision]letter and converts the next argument.
// Missing or unsuitable arguments raise a Convert error; surplus ones are ignored.
std::string pascalFormat(const std::string& fmt, const std::vector<Value>& args)
{
    std::string out;
    size_t argIndex = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        size_t specStart = i;
        ++i;
        if (i >= fmt.size()) break;  // a lone '%' at the end gives nothing, as in Free Pascal
        if (fmt[i] == '%') {
            out += '%';
            continue;
        }
        // Reads a number at i and leaves target alone if there is none, so -1 still means "not
        // given". Capping at 10000 after each digit keeps n from overflowing however many digits
        // follow. A '*' takes its value from the argument list, ahead of the argument to convert.
        auto number = [&](int& target, bool star) {
            if (star && i < fmt.size() && fmt[i] == '*') {
                if (argIndex >= args.size() || args[argIndex].kind != VK::Int) throw ScriptError(ErrorKind::Convert, "Invalid argument index in format \"" + fmt + "\"");
                target = static_cast<int>(std::min<int64_t>(args[argIndex++].i, 10000));
                ++i;
                return;
            }
            int n = 0;
            bool any = false;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                n = std::min(n * 10 + (fmt[i] - '0'), 10000);
                ++i;
                any = true;
            }
            if (any) target = n;
        };
        // optional index "n:"
        size_t save = i;
        int idx = -1;
        number(idx, false);  // an index is digits only: a '*' is the width's and takes an argument
        if (i < fmt.size() && fmt[i] == ':' && idx >= 0) {
            // The index moves the running position and does not just pick one argument: after
            // "%0:d", a plain "%d" takes argument 1.
            argIndex = static_cast<size_t>(idx);
            ++i;
        } else {
            // The digits were not an index. In "%8d" no colon follows the 8, so it is read again
            // as the width.
            i = save;
        }
        bool left = false;
        if (i < fmt.size() && fmt[i] == '-') {
            left = true;
            ++i;
        }
        int width = -1, prec = -1;
        number(width, true);
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // A point without digits means precision 0, which differs from -1, where each
            // conversion uses its own default.
            prec = 0;
            number(prec, true);
        }
        if (i >= fmt.size()) throw ScriptError(ErrorKind::Convert, "Invalid format specifier : \"" + fmt.substr(specStart) + "\"");
        char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
        // An unknown conversion character gives nothing and takes no argument, as in Free Pascal.
        if (std::string("duxsfneg mp").find(conv) == std::string::npos || conv == ' ') continue;
        if (argIndex >= args.size()) throw ScriptError(ErrorKind::Convert, std::string("Invalid argument index in format \"%") + fmt[i] + "\"");
        const Value& a = args[argIndex++];
        std::string s;
        switch (conv) {
        case 'd': case 'u': {
            if (a.kind != VK::Int || a.sub == Sub::Char || a.sub == Sub::Bool) throw ScriptError(ErrorKind::Convert, std::string("Invalid argument index in format \"%") + fmt[i] + "\"");
            int64_t v = a.i;
            // %u shows a negative Integer as the Cardinal of its 32 bits (an array of const
            // keeps no width: a value in Integer's range is taken as an Integer, as %x does).
            bool unsignedView = conv == 'u' && v < 0;
            // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive
            // value does not fit the signed type. For %u, -1 gives 4294967295.
            uint64_t magnitude = unsignedView ? (v >= INT32_MIN ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v))
                                              : (v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
            std::string digits = std::to_string(magnitude);
            // For integers the precision is a minimum number of digits, and the sign is not
            // counted: "%.3d" turns -7 into "-007".
            if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
            s = (v < 0 && !unsignedView ? "-" : "") + digits;
            break;
        }
        case 'x': {
            if (a.kind != VK::Int) throw ScriptError(ErrorKind::Convert, std::string("Invalid argument index in format \"%") + fmt[i] + "\"");
            char buf[32];
            // A negative value within Integer's range shows its 32 bits, so -1 gives "FFFFFFFF". A
            // lower one shows all 64.
            std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a.i < 0 && a.i >= INT32_MIN ? static_cast<uint32_t>(a.i) : static_cast<uint64_t>(a.i)));
            s = buf;
            if (prec > 0 && static_cast<int>(s.size()) < prec) s.insert(0, static_cast<size_t>(prec) - s.size(), '0');
            break;
        }
        case 's':
            if (a.kind == VK::Str || a.kind == VK::Empty) s = a.str();
            else if (a.kind == VK::Int && a.sub == Sub::Char) s = std::string(1, static_cast<char>(a.i));
            else throw ScriptError(ErrorKind::Convert, std::string("Invalid argument index in format \"%") + fmt[i] + "\"");
            // For strings the precision is a maximum length, counted in bytes.
            if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(static_cast<size_t>(prec));
            break;
        case 'f': s = formatFloatFixed(numberArg(a, fmt[i]), prec < 0 ? 2 : prec); break;
        case 'n': s = withThousands(formatFloatFixed(numberArg(a, fmt[i]), prec < 0 ? 2 : prec)); break;
        case 'e': {
            // The precision counts all significant digits, including the one before the point:
            // "%.3e" of 1234.5 gives "1.23E+003". Without a precision there are 16 decimals.
            int p = prec < 0 ? 15 : std::max(prec, 1);
            std::string sci = formatFloatScientific(numberArg(a, fmt[i]), p - 1 + (prec < 0 ? 2 : 0), 3, -1);
            if (!sci.empty() && sci[0] == ' ') sci.erase(0, 1);
            // With a single digit there are no decimals, so the bare point is removed: "5.E+000"
            // becomes "5E+000".
            if (prec >= 0 && p == 1) {
                size_t dot = sci.find('.');
                if (dot != std::string::npos) sci.erase(dot, sci.find('E') - dot);
            }
            s = sci;
            break;
        }
        case 'g': s = floatToStr(numberArg(a, fmt[i]), prec < 0 ? 15 : std::max(prec, 1)); break;
        case 'm': s = formatCurrency(numberArg(a, fmt[i]), prec < 0 ? 2 : prec); break;
        case 'p': s = "0000000000000000"; break;
        default: throw ScriptError(ErrorKind::Convert, "Invalid format string \"" + fmt + "\"");
        }
        // The width only pads and does not cut. A negative width taken from a '*' has no effect.
        if (width > static_cast<int>(s.size())) {
            std::string pad(static_cast<size_t>(width) - s.size(), ' ');
            s = left ? s + pad : pad + s;
        }
        out += s;
        // Checked after each conversion, as repeated wide fields can make a short format string
        // produce a huge text. The bound is 64 MiB.
        if (out.size() > (1u << 26)) throw ScriptError(ErrorKind::OutOfMemory, "Out of memory: the string is larger than the limit");
    }
    return out;
}

// ---------------------------------------------------------------- dates

namespace {
constexpr int64_t kUnixEpochDays = 25569;  // 1970-01-01 as a TDateTime

// Days from 1970-01-01 to a Gregorian date, negative before it. Years are counted from March,
// which puts the leap day last, and grouped in eras of 400 years, each 146097 days long.
// 1970-01-01 counts as year 1969, day 306: era 4 gives 584388, the rest 135080, and their sum less
// 719468 is 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same March-based years and the same 719468 offset;
// change both together. Subtracting 146096 from a negative z makes the division round down, so doe
// stays within 0..146096.
void civilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

// The local date and time as days, with the time of day as the fraction: noon adds 0.5. Seconds
// and milliseconds come from the same clock reading, so they belong together.
double nowDateTime()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double ms = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    double days = static_cast<double>(daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)) + kUnixEpochDays);
    return days + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0) / 86400.0;
}

void decodeDate(double dt, int& y, int& m, int& d)
{
    // The bound keeps the conversion to int64_t and the year well in range. Callers recognise a
    // date that cannot be shown by its zeros.
    if (!std::isfinite(dt) || std::fabs(dt) > 3e6) { y = m = d = 0; return; }
    civilFromDays(static_cast<int64_t>(std::floor(dt)) - kUnixEpochDays, y, m, d);
}

// Returns a whole number of days, so the time is midnight: 1970-01-01 gives 25569.
double encodeDate(int y, int m, int d)
{
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || y > 9999) throw ScriptError(ErrorKind::Convert, "Invalid argument to date encode");
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kUnixEpochDays);
}

std::string formatDateTime(const std::string& fmt, double dt)
{
    int y = 0, mo = 0, d = 0;
    decodeDate(dt, y, mo, d);
    double frac = dt - std::floor(dt);
    // Rounded, as most times have no exact binary fraction and cutting off could show one
    // millisecond less. 0.5 gives 43200000, which is 12:00:00.000.
    int64_t msTotal = std::isfinite(frac) ? static_cast<int64_t>(std::llround(frac * 86400000.0)) : 0;
    int h = static_cast<int>(msTotal / 3600000), mi = static_cast<int>(msTotal / 60000 % 60), s = static_cast<int>(msTotal / 1000 % 60), ms = static_cast<int>(msTotal % 1000);
    static const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Day 0 is a Saturday: (0 - 1) % 7 is -1, and adding 7 gives index 6. The second % 7 brings
    // results that were not negative back into 0..6. Day 25569 gives 4, Thursday.
    int64_t dayIndex = (std::isfinite(dt) && std::fabs(dt) < 3e6) ? ((static_cast<int64_t>(std::floor(dt)) - 1) % 7 + 7) % 7 : 0;
    auto two = [](int v) { char b[16]; std::snprintf(b, sizeof b, "%02d", v); return std::string(b); };
    std::string out;
    std::string f = fmt.empty() ? "c" : fmt;
    // Lets "m" or "mm" mean minutes after an hour, as in "hh:mm". A colon or a space keeps it set;
    // an "m" run or another plain character clears it.
    bool lastWasHour = false;
    for (size_t i = 0; i < f.size();) {
        // Length of the run of one letter from i, in either case. The run length selects the form:
        // "d" gives 5, "dd" 05, "ddd" a short name and "dddd" the full one.
        auto count = [&](char c) { size_t n = 0; while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c) ++n; return n; };
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        // Quoted text is copied without being read as codes. A missing closing quote makes the
        // rest of the format literal.
        if (f[i] == '"' || f[i] == '\'') {
            char q = f[i++];
            while (i < f.size() && f[i] != q) out += f[i++];
            ++i;
            continue;
        }
        // One or two letters give the last two digits, 2024 as "24"; longer runs give the whole
        // year.
        if (c == 'y') { size_t n = count('y'); out += n <= 2 ? two(y % 100) : std::to_string(y); i += n; continue; }
        if (c == 'm') {
            size_t n = count('m');
            // Three or more letters mean a month name even after an hour. In the name lookups, +
            // 11 turns month 1 into index 0 and keeps the index valid when decodeDate() delivered
            // 0.
            if (lastWasHour && n <= 2) out += n == 2 ? two(mi) : std::to_string(mi);
            else if (n >= 4) out += months[(mo + 11) % 12];
            else if (n == 3) out += std::string(months[(mo + 11) % 12]).substr(0, 3);
            else out += n == 2 ? two(mo) : std::to_string(mo);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (c == 'd') {
            size_t n = count('d');
            if (n >= 4) out += days[dayIndex];
            else if (n == 3) out += std::string(days[dayIndex]).substr(0, 3);
            else out += n == 2 ? two(d) : std::to_string(d);
            i += n;
            continue;
        }
        if (c == 'h') { size_t n = count('h'); out += n >= 2 ? two(h) : std::to_string(h); i += n; lastWasHour = true; continue; }
        if (c == 'n') { size_t n = count('n'); out += n >= 2 ? two(mi) : std::to_string(mi); i += n; continue; }
        if (c == 's') { size_t n = count('s'); out += n >= 2 ? two(s) : std::to_string(s); i += n; continue; }
        // Three or more letters pad to three digits, so 7 ms gives "007"; fewer give "7".
        if (c == 'z') { size_t n = count('z'); char b[16]; std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", ms); out += b; i += n; continue; }
        // The time is left out at exactly midnight. The formats passed down contain neither "c"
        // nor "t", so the recursion ends after one level.
        if (c == 'c') { out += formatDateTime("yyyy-mm-dd", dt); if (frac != 0) out += " " + formatDateTime("hh:nn:ss", dt); ++i; continue; }
        if (c == 't') { out += formatDateTime("hh:nn:ss", dt); ++i; continue; }
        if (c == '/') { out += '-'; ++i; continue; }
        out += f[i++];
        if (c != ':' && c != ' ') lastWasHour = false;
        if (out.size() > (1u << 20)) break;
    }
    return out;
}

}  // namespace tavric
