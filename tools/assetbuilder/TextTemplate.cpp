/*
 * Copies text to the output and acts on the markers in it: if, else and end switch copying on and
 * off, while other contents go to Insert, which appends an expression's value, a variable or an
 * included text. Includes lead back into FillDepth, so the two recurse with a depth count.
 * SingleNumber fills a text and accepts it only if the whole result is a number. After a failure
 * the output may hold part of the text.
 */
#include "TextTemplate.h"

#include "Expression.h"

#include <vector>

namespace
{
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    size_t b = s.find_last_not_of(" \t\r\n");
    // For blank text both positions are npos, so the empty string is returned before substr is
    // reached.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}
} // namespace

bool TextTemplate::Fill(const std::string& text, const Bindings& bindings, std::string& out,
                        std::string& error) const
{
    // Cleared only here, because FillDepth appends and includes share the same output. For the
    // same reason text must not be the very string passed as out.
    out.clear();
    return FillDepth(text, bindings, out, error, 0);
}

bool TextTemplate::FillDepth(const std::string& text, const Bindings& bindings, std::string& out,
                             std::string& error, int depth) const
{
    // The outermost text has depth 0, so 16 levels of includes pass and the 17th fails, which also
    // stops a text that includes itself.
    if (depth > 16)
    {
        error = "includes nested too deeply";
        return false;
    }
    // One entry per open {if}: whether its current branch is kept, and whether the enclosing text is kept.
    struct Branch
    {
        bool taken;
        bool outerActive;
    };
    // The stack belongs to this call, so an {if} opened in an included text must be closed in that
    // text.
    std::vector<Branch> branches;
    bool active = true;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t start = text.find(open, pos);
        if (start == std::string::npos)
        {
            if (active)
                out.append(text, pos, std::string::npos);
            break;
        }
        if (active)
            out.append(text, pos, start - pos);
        // The first closing marker ends the placeholder; markers don't nest.
        size_t end = text.find(close, start + open.size());
        if (end == std::string::npos)
        {
            error = "unclosed '" + open + "'";
            return false;
        }
        std::string inner = Trim(text.substr(start + open.size(), end - start - open.size()));
        pos = end + close.size();
        if (StartsWith(inner, "if "))
        {
            double value = 0;
            // Conditions in skipped text are not evaluated and may name unknown variables. The
            // branch is still pushed, so that its own "end" is matched.
            if (active && !Expression::Evaluate(inner.substr(3), bindings, value, error))
                return false;
            // Pushed before active changes, since "else" and "end" need the enclosing state.
            branches.push_back({active && value != 0, active});
            active = active && value != 0;
        }
        else if (inner == "else")
        {
            if (branches.empty())
            {
                error = "'else' without 'if'";
                return false;
            }
            // After a false condition in kept text, taken is false and this part is kept. Within
            // skipped text outerActive is false, so neither part is.
            Branch& b = branches.back();
            active = b.outerActive && !b.taken;
            b.taken = true;
        }
        else if (inner == "end")
        {
            if (branches.empty())
            {
                error = "'end' without 'if'";
                return false;
            }
            active = branches.back().outerActive;
            branches.pop_back();
        }
        else if (active && !Insert(inner, bindings, out, error, depth))
        {
            return false;
        }
    }
    if (!branches.empty())
    {
        error = "'if' without 'end'";
        return false;
    }
    return true;
}

bool TextTemplate::Insert(const std::string& expression, const Bindings& bindings, std::string& out,
                          std::string& error, int depth) const
{
    if (StartsWith(expression, "="))
    {
        double value = 0;
        if (!Expression::Evaluate(expression.substr(1), bindings, value, error))
            return false;
        out += Expression::Format(value);
        return true;
    }
    if (StartsWith(expression, "include "))
    {
        std::string name = Trim(expression.substr(8));
        std::string included;
        if (!includeReader)
        {
            error = "include not allowed here: " + name;
            return false;
        }
        if (!includeReader(name, included, error))
            return false;
        // The included text sees the same variables and appends directly to the caller's output.
        if (!FillDepth(included, bindings, out, error, depth + 1))
        {
            // Each level adds its name on the way out, so the innermost include comes first: "...
            // (in b) (in a)".
            error += " (in " + name + ")";
            return false;
        }
        return true;
    }
    const Json* value = bindings.Lookup(expression);
    if (!value)
    {
        error = "unknown variable '" + expression + "'";
        return false;
    }
    // Bound text goes in as it is, so markers inside it are not filled.
    if (value->is_string())
        out += value->get_ref<const std::string&>();
    else if (value->is_number())
        out += Expression::Format(value->get<double>());
    else if (value->is_boolean())
        out += value->get<bool>() ? "1" : "0";
    else
    {
        error = "variable '" + expression + "' is not text or a number";
        return false;
    }
    return true;
}

bool TextTemplate::SingleNumber(const std::string& text, const Bindings& bindings, double& value,
                                std::string& error) const
{
    std::string filled;
    if (!Fill(text, bindings, filled, error))
        return false;
    char* end = nullptr;
    value = std::strtod(filled.c_str(), &end);
    // The empty check is needed because strtod then stops at the terminator, which would look like
    // success. For "12px" it stops at the p, and the text is refused.
    if (filled.empty() || *end != 0)
    {
        error = "'" + text + "' is not a number ('" + filled + "')";
        return false;
    }
    return true;
}
