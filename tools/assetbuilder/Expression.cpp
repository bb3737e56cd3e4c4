/*
 * Evaluates arithmetic directly while reading the text, without building a tree. Each level of
 * precedence is a method that calls the next tighter one: Conditional, Logical, Comparison, Sum,
 * Product, Unary, Primary; parentheses and function arguments start again at Conditional. All of
 * them share the position pos, which only moves forward, and the error text. A method returns
 * false on failure and its callers pass that straight up.
 */
#include "Expression.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
class Parser
{
public:
    Parser(const std::string& text, const Bindings& bindings, std::string& error)
        : text(text), bindings(bindings), error(error)
    {
    }

    // The whole text has to be used up: 1 2 stops after the 1 and fails with the rest as
    // unexpected. On failure value may already hold a partial result.
    bool Run(double& value)
    {
        if (!Conditional(value))
            return false;
        Skip();
        if (pos != text.size())
            return Fail("unexpected '" + text.substr(pos) + "'");
        return true;
    }

private:
    // Keeps the first message, which is the one closest to the cause, as callers further up may
    // call Fail again. It returns false so that callers can return it directly. The error string
    // has to be empty at the start for a message to be stored.
    bool Fail(const std::string& message)
    {
        if (error.empty())
            error = message + " in expression '" + text + "'";
        return false;
    }

    void Skip()
    {
        // The cast matters: std::isspace is undefined for negative char values, which bytes above
        // 127 can be.
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    }

    // Matches a plain prefix after white space and moves pos only on a match. Skip never goes past
    // the end, so compare gets a valid position, and at the end of the text it simply finds no
    // match.
    bool Accept(const char* token)
    {
        Skip();
        size_t n = std::char_traits<char>::length(token);
        if (text.compare(pos, n, token) != 0)
            return false;
        pos += n;
        return true;
    }

    // Both branches are evaluated whatever the condition is, so an error in the branch not taken
    // still fails the expression: with n at 0, n ? 10 / n : 0 reports a division by zero. The
    // recursion lets a further conditional follow the colon without parentheses.
    bool Conditional(double& value)
    {
        if (!Logical(value))
            return false;
        if (!Accept("?"))
            return true;
        double a = 0, b = 0;
        if (!Conditional(a) || !Accept(":") || !Conditional(b))
            return Fail("incomplete a ? b : c");
        value = value != 0 ? a : b;
        return true;
    }

    // a || b and a && b, left to right, both operands always evaluated.
    bool Logical(double& value)
    {
        // The two operators have equal rank here, unlike in C: 1 || 0 && 0 is read as (1 || 0) &&
        // 0 and gives 0. Parentheses are needed for any other grouping.
        if (!Comparison(value))
            return false;
        for (;;)
        {
            double rhs = 0;
            if (Accept("||"))
            {
                if (!Comparison(rhs))
                    return false;
                value = (value != 0 || rhs != 0) ? 1 : 0;
            }
            else if (Accept("&&"))
            {
                if (!Comparison(rhs))
                    return false;
                value = (value != 0 && rhs != 0) ? 1 : 0;
            }
            else
                return true;
        }
    }

    // Takes at most one comparison, so 1 < 2 < 3 leaves < 3 unread and Run rejects it.
    bool Comparison(double& value)
    {
        if (!Sum(value))
            return false;
        // The two-character operators come before < and >, since Accept matches prefixes: testing
        // < first would split <= and leave a stray = for Sum.
        static const char* const ops[] = {"==", "!=", "<=", ">=", "<", ">"};
        for (const char* op : ops)
            if (Accept(op))
            {
                double rhs = 0;
                if (!Sum(rhs))
                    return false;
                std::string o = op;
                bool r = o == "=="   ? value == rhs
                         : o == "!=" ? value != rhs
                         : o == "<=" ? value <= rhs
                         : o == ">=" ? value >= rhs
                         : o == "<"  ? value < rhs
                                     : value > rhs;
                value = r ? 1 : 0;
                return true;
            }
        return true;
    }

    // The loop groups from the left: 10 - 4 - 3 is 6 - 3, which gives 3.
    bool Sum(double& value)
    {
        if (!Product(value))
            return false;
        for (;;)
        {
            double rhs = 0;
            if (Accept("+"))
            {
                if (!Product(rhs))
                    return false;
                value += rhs;
            }
            else if (Accept("-"))
            {
                if (!Product(rhs))
                    return false;
                value -= rhs;
            }
            else
                return true;
        }
    }

    bool Product(double& value)
    {
        if (!Unary(value))
            return false;
        for (;;)
        {
            double rhs = 0;
            if (Accept("*"))
            {
                if (!Unary(rhs))
                    return false;
                value *= rhs;
            }
            else if (Accept("/"))
            {
                if (!Unary(rhs))
                    return false;
                // A zero divisor is an error here and for %, so neither passes an infinity or NaN
                // on to the caller.
                if (rhs == 0)
                    return Fail("division by zero");
                value /= rhs;
            }
            else if (Accept("%"))
            {
                if (!Unary(rhs))
                    return false;
                if (rhs == 0)
                    return Fail("division by zero");
                // The result takes the sign of the left operand: -7 % 3 is -1.
                value = std::fmod(value, rhs);
            }
            else
                return true;
        }
    }

    // Binds tighter than the operators of Product, so 2 * -3 works. A leading plus is not
    // accepted.
    bool Unary(double& value)
    {
        if (Accept("-"))
        {
            if (!Unary(value))
                return false;
            value = -value;
            return true;
        }
        return Primary(value);
    }

    bool Primary(double& value)
    {
        Skip();
        if (pos >= text.size())
            return Fail("missing operand");
        if (Accept("("))
        {
            if (!Conditional(value))
                return false;
            return Accept(")") || Fail("missing ')'");
        }
        char c = text[pos];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
        {
            char* end = nullptr;
            // The number ends where strtod stops, so 1e3 is read as one number, 1000.
            value = std::strtod(text.c_str() + pos, &end);
            pos = static_cast<size_t>(end - text.c_str());
            return true;
        }
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_')
            return Fail(std::string("unexpected '") + c + "'");
        size_t start = pos;
        // Dots and # belong to the name, so stage.tile and stage# reach Lookup in one piece.
        while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) ||
                                     text[pos] == '_' || text[pos] == '.' || text[pos] == '#'))
            ++pos;
        std::string name = text.substr(start, pos - start);
        // A name followed by a parenthesis is taken as a function, even if a variable has the same
        // name.
        if (Accept("("))
            return Call(name, value);
        const Json* bound = bindings.Lookup(name);
        if (!bound)
            return Fail("unknown variable '" + name + "'");
        if (bound->is_number())
        {
            value = bound->get<double>();
            return true;
        }
        if (bound->is_boolean())
        {
            value = bound->get<bool>() ? 1 : 0;
            return true;
        }
        if (bound->is_string())
        {
            const std::string& s = bound->get_ref<const std::string&>();
            char* end = nullptr;
            // The string must be numeric to its end: 12 is accepted, 12px falls through to the
            // error below.
            value = std::strtod(s.c_str(), &end);
            if (!s.empty() && *end == 0)
                return true;
        }
        return Fail("variable '" + name + "' is not a number");
    }

    bool Call(const std::string& name, double& value)
    {
        double args[2] = {0, 0};
        int count = 0;
        if (!Accept(")"))
        {
            do
            {
                // Tested before the argument is parsed, which keeps the index into args within its
                // two slots.
                if (count == 2)
                    return Fail("too many arguments to " + name);
                if (!Conditional(args[count++]))
                    return false;
            } while (Accept(","));
            if (!Accept(")"))
                return Fail("missing ')' after arguments of " + name);
        }
        const double degrees = 3.14159265358979323846 / 180.0;
        // The name and the argument count must both match, so min(1) ends up in the unknown
        // function message.
        if (name == "min" && count == 2)
            value = std::fmin(args[0], args[1]);
        else if (name == "max" && count == 2)
            value = std::fmax(args[0], args[1]);
        else if (name == "floor" && count == 1)
            value = std::floor(args[0]);
        else if (name == "round" && count == 1)
            value = std::round(args[0]);
        else if (name == "abs" && count == 1)
            value = std::fabs(args[0]);
        else if (name == "sqrt" && count == 1)
            value = std::sqrt(args[0]);
        else if (name == "sind" && count == 1)
            value = std::sin(args[0] * degrees);
        else if (name == "cosd" && count == 1)
            value = std::cos(args[0] * degrees);
        else
            return Fail("unknown function " + name + " with " + std::to_string(count) + " arguments");
        return true;
    }

    const std::string& text;
    const Bindings& bindings;
    std::string& error;
    size_t pos = 0;
};
} // namespace

bool Expression::Evaluate(const std::string& text, const Bindings& bindings, double& value,
                          std::string& error)
{
    Parser parser(text, bindings, error);
    return parser.Run(value);
}

std::string Expression::Format(double value)
{
    // The bound keeps the cast to long long well within range.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string s = buffer;
    // Stripping stops at the decimal point, so zeros of the whole part survive: 2.5 goes from
    // 2.5000 to 2.5, and 10.00001 from 10.0000 to 10.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A small negative such as -0.00001 rounds to -0.0000 and is stripped to -0, which is written
    // as 0.
    return s == "-0" ? "0" : s;
}
