#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

/// Walks JSON text and tells `handler` what it meets with nlohmann's SAX events (null, boolean,
/// number_integer, number_unsigned, number_float, string, key, start_object, end_object,
/// start_array, end_array), numbers as nlohmann reports them: a non-negative integer as
/// unsigned, a negative one as signed, one beyond 64 bits or with a fraction or an exponent as
/// a double. The text must be JSON and nothing else; anything that is not, or nests deeper than
/// 256, throws std::runtime_error (a handler may throw too). Several times quicker than
/// nlohmann's own parser on files of numbers, which is what the usage files are.
template <typename Handler>
class JsonWalk
{
public:
    JsonWalk(const char* begin, const char* end, Handler& handler) : m_at(begin), m_end(end), m_handler(handler) {}

    void walk()
    {
        // A byte-order mark, which some editors write, is no part of the JSON (nlohmann skips it
        // too, and the usage files were once read by it).
        if (m_end - m_at >= 3 && std::string_view(m_at, 3) == "\xEF\xBB\xBF")
            m_at += 3;
        skipSpace();
        value(0);
        skipSpace();
        if (m_at != m_end)
            fail("more after the JSON value");
    }

private:
    // Bounds the recursion, and with it the stack a hostile or damaged text can use up. Only
    // containers count: 256 nested arrays pass, the 257th throws.
    static constexpr int kMaxDepth = 256;

    [[noreturn]] void fail(const char* what) const { throw std::runtime_error(std::string("not JSON: ") + what); }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    void expect(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            fail("a character out of place");
        ++m_at;
    }

    // Needs the cursor on the value's first character, with spaces already skipped; `depth` is the
    // number of containers around it. What the handler's events return is ignored, so a handler
    // can stop the walk only by throwing.
    void value(int depth)
    {
        if (m_at == m_end)
            fail("the text ends early");
        switch (*m_at) {
        case '{':
            object(depth + 1);
            return;
        case '[':
            array(depth + 1);
            return;
        case '"': {
            std::string text = string();
            m_handler.string(text);
            return;
        }
        case 't':
            literal("true");
            m_handler.boolean(true);
            return;
        case 'f':
            literal("false");
            m_handler.boolean(false);
            return;
        case 'n':
            literal("null");
            m_handler.null();
            return;
        // Whatever is left must be a number; a character that starts no value is refused there.
        default:
            number();
        }
    }

    void object(int depth)
    {
        if (depth > kMaxDepth)
            fail("nested too deeply");
        ++m_at;
        // The size is not known before the closing brace, and nlohmann's SAX interface marks that
        // with the largest size_t.
        m_handler.start_object(std::size_t(-1));
        skipSpace();
        // The empty object is settled here because the loop insists on a name. After a comma it
        // insists again, so {"a":1,} throws.
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            m_handler.end_object();
            return;
        }
        for (;;) {
            skipSpace();
            if (m_at == m_end || *m_at != '"')
                fail("a member without a name");
            std::string name = string();
            m_handler.key(name);
            expect(':');
            skipSpace();
            value(depth);
            skipSpace();
            if (m_at == m_end)
                fail("the text ends early");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != '}')
                fail("a character out of place");
            ++m_at;
            m_handler.end_object();
            return;
        }
    }

    void array(int depth)
    {
        if (depth > kMaxDepth)
            fail("nested too deeply");
        ++m_at;
        m_handler.start_array(std::size_t(-1));
        skipSpace();
        // Past this point a value is required, so in [1,] the bracket after the comma is refused
        // as a value.
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            m_handler.end_array();
            return;
        }
        for (;;) {
            skipSpace();
            value(depth);
            skipSpace();
            if (m_at == m_end)
                fail("the text ends early");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != ']')
                fail("a character out of place");
            ++m_at;
            m_handler.end_array();
            return;
        }
    }

    /// A string from its opening quote. Plain ASCII is taken as it is; one with escapes or other
    /// bytes is decoded (and its UTF-8 checked) by nlohmann.
    std::string string()
    {
        // Keeps the opening quote, since nlohmann needs the whole quoted text if it has to decode
        // it.
        const char* start = m_at++;
        const char* at = m_at;
        // Control characters also end the quick scan, which leaves their refusal to nlohmann.
        while (at != m_end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
               static_cast<unsigned char>(*at) < 0x80)
            ++at;
        if (at != m_end && *at == '"') {
            std::string text(m_at, at);
            m_at = at + 1;
            return text;
        }
        while (at != m_end && *at != '"') {
            // Steps over a backslash together with the character after it, so an escaped quote
            // does not end the text.
            if (*at == '\\' && ++at == m_end)
                break;
            ++at;
        }
        if (at == m_end)
            fail("a text without its closing quote");
        m_at = at + 1;
        try {
            return nlohmann::json::parse(start, m_at).template get<std::string>();
        } catch (const nlohmann::json::exception&) {
            fail("a text with a bad escape or bad UTF-8");
        }
    }

    // Does not look at what follows the word: "truex" passes here and the caller then refuses the
    // x.
    void literal(const char* word)
    {
        for (const char* c = word; *c; ++c, ++m_at) {
            if (m_at == m_end || *m_at != *c)
                fail("an unknown word");
        }
    }

    void number()
    {
        const char* start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        const char* digits = m_at;
        if (m_at == m_end || !isDigit(*m_at))
            fail("a character out of place");
        if (*m_at == '0')
            ++m_at;
        else
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        const char* digitsEnd = m_at;
        bool whole = true;
        if (m_at != m_end && *m_at == '.') {
            whole = false;
            ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                fail("a number without digits after its point");
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            whole = false;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                fail("a number without digits in its exponent");
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        if (whole) {
            std::uint64_t magnitude = 0;
            const auto [end, error] = std::from_chars(digits, digitsEnd, magnitude);
            if (error == std::errc() && end == digitsEnd) {
                if (!negative) {
                    m_handler.number_unsigned(magnitude);
                    return;
                }
                if (magnitude <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1) {
                    m_handler.number_integer(magnitude == 0 ? 0 : std::int64_t(0 - magnitude));
                    return;
                }
            }
        }
        std::string text(start, m_at);
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc::result_out_of_range) {
            // Too small for a double is near enough zero, as nlohmann takes it; too large is
            // refused, as nlohmann refuses it. strtod in the C locale tells the two apart.
            static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
            number = strtod_l(text.c_str(), nullptr, cLocale);
            if (std::isinf(number))
                fail("a number beyond what a double holds");
            m_handler.number_float(number, text);
            return;
        }
        if (error != std::errc() || end != text.data() + text.size())
            fail("a number out of shape");
        m_handler.number_float(number, text);
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const char* m_at;
    const char* m_end;
    Handler& m_handler;
};
