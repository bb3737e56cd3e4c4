/*
 * Flattens JSON arrays into nodes that carry their own variables, and reads the fields of such
 * nodes with their placeholders filled. Expand splices named lists, passes elements with "each" to
 * ExpandEach and applies "let" last, so its values can use the loop variables. Text, Number and
 * Flag find a value with Field and convert it under the node's bindings. Failures return false up
 * through the calls and leave their message in the shared error string, which is not reset here.
 */
#include "SourceReader.h"

#include <cmath>

// Returns false so that callers can fail in one statement. An earlier message is kept, as it lies
// nearest the cause.
bool SourceReader::Fail(const std::string& message)
{
    if (error.empty())
        error = message;
    return false;
}

// Nodes are appended to out and point into the array and the spliced lists, so that JSON must stay
// alive and unmoved while the nodes are in use. On failure out may already hold some of them.
bool SourceReader::Expand(const Json& array, const Bindings& bindings, std::vector<ScopedNode>& out)
{
    if (!array.is_array())
        return Fail("expected a list, got " + array.dump());
    for (const Json& element : array)
    {
        // "@name" splices in the elements of a list defined elsewhere (a table), expanded in turn.
        if (element.is_string() && element.get_ref<const std::string&>().rfind("@", 0) == 0)
        {
            std::string path = element.get_ref<const std::string&>().substr(1);
            const Json* list = bindings.Lookup(path);
            if (!list || !list->is_array())
                return Fail("'" + path + "' is not a list");
            if (!Expand(*list, bindings, out))
                return false;
            continue;
        }
        auto each = element.is_object() ? element.find("each") : element.end();
        if (element.is_object() && each != element.end())
        {
            if (!each->is_object() || each->empty())
                return Fail("'each' needs an object of variable lists");
            if (!ExpandEach(element, *each, 0, bindings, out))
                return false;
            continue;
        }
        // Each element works on its own copy, so its "let" names don't leak into its siblings.
        Bindings scope = bindings;
        if (element.is_object() && !ApplyLet(element, scope))
            return false;
        out.push_back({&element, scope});
    }
    return true;
}

// Binds one variable per recursion level; variable counts those already bound. Lists a: ["x", "y"]
// and b: [1, 2] give (x, 1), (x, 2), (y, 1), (y, 2). An empty list yields no nodes and still
// succeeds.
bool SourceReader::ExpandEach(const Json& element, const Json& each, size_t variable,
                              const Bindings& bindings, std::vector<ScopedNode>& out)
{
    if (variable == each.size())
    {
        Bindings scope = bindings;
        if (!ApplyLet(element, scope))
            return false;
        out.push_back({&element, scope});
        return true;
    }
    auto it = each.begin();
    // JSON object iterators can't jump by an offset, so this one is stepped forward.
    std::advance(it, static_cast<long>(variable));
    Json list;
    // The list is worked out with the outer variables bound, so an inner range can end at an outer
    // variable.
    if (!ListOf(it.value(), bindings, list))
        return false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The position is bound too, under the name plus "#": for color over ["red", "blue"], the
        // second copy sees color as "blue" and color# as 1.
        Bindings scope = bindings.With(it.key(), list[i]).With(it.key() + "#", static_cast<int>(i));
        if (!ExpandEach(element, each, variable + 1, scope, out))
            return false;
    }
    return true;
}

bool SourceReader::ListOf(const Json& spec, const Bindings& bindings, Json& list)
{
    if (spec.is_string() && spec.get_ref<const std::string&>().rfind("@", 0) == 0)
    {
        std::string path = spec.get_ref<const std::string&>().substr(1);
        const Json* value = bindings.Lookup(path);
        if (!value || !value->is_array())
            return Fail("'" + path + "' is not a list");
        // A named list is copied as it stands, whereas an inline list goes through Resolve and has
        // its placeholders filled.
        list = *value;
        return true;
    }
    if (spec.is_object() && spec.contains("range"))
    {
        const Json& range = spec["range"];
        double from = 0, to = 0;
        if (!range.is_array() || range.size() != 2 || !NumberOf(range[0], bindings, from) ||
            !NumberOf(range[1], bindings, to))
            return Fail("'range' needs [from, to]");
        list = Json::array();
        // The end is excluded: [0, 3] gives 0, 1, 2, and a start at or above the end gives an
        // empty list. Fractions are cut, so [0.5, 2] gives 0 and 1.
        for (double v = from; v < to; v += 1)
            list.push_back(static_cast<int>(v));
        return true;
    }
    if (spec.is_array())
        return Resolve(spec, bindings, list);
    return Fail("an 'each' variable needs a list, '@name' or {\"range\": [a, b]}: " + spec.dump());
}

bool SourceReader::ApplyLet(const Json& element, Bindings& bindings)
{
    auto let = element.find("let");
    if (let == element.end())
        return true;
    if (!let->is_object())
        return Fail("'let' needs an object");
    for (auto it = let->begin(); it != let->end(); ++it)
    {
        Json value;
        if (!Resolve(it.value(), bindings, value))
            return false;
        // The new name is bound before the next value is resolved, so later entries can build on
        // earlier ones.
        bindings = bindings.With(it.key(), value);
    }
    return true;
}

bool SourceReader::Resolve(const Json& value, const Bindings& bindings, Json& out)
{
    if (value.is_string())
    {
        // "{a}" counts as lone; "{a}{b}" does not because of its second brace, nor does "{}", so
        // inner has at least one character when lone.
        const std::string& text = value.get_ref<const std::string&>();
        // A lone placeholder keeps the type of what it names (a number, a list, an object).
        bool lone = text.size() > 2 && text.front() == '{' && text.back() == '}' &&
                    text.find('{', 1) == std::string::npos;
        std::string inner = lone ? text.substr(1, text.size() - 2) : std::string();
        if (lone && inner[0] != '=' && inner.rfind("if ", 0) != 0)
        {
            const Json* bound = bindings.Lookup(inner);
            // Bound strings and unknown names go on to Fill, which inserts the former and reports
            // the latter.
            if (bound && !bound->is_string())
            {
                out = *bound;
                return true;
            }
        }
        std::string filled;
        if (!placeholders.Fill(text, bindings, filled, error))
            return false;
        if (lone)
        {
            char* end = nullptr;
            double number = std::strtod(filled.c_str(), &end);
            // Only "=" expressions turn into numbers, and only if strtod used up the whole text. A
            // variable holding the text "007" thus stays text and keeps its zeros.
            if (inner[0] == '=' && !filled.empty() && *end == 0)
            {
                // Whole results are stored as integers: 6.0 becomes 6, while 2.5 stays a
                // floating-point number.
                out = number == std::floor(number) ? Json(static_cast<long long>(number)) : Json(number);
                return true;
            }
        }
        out = filled;
        return true;
    }
    if (value.is_array())
    {
        out = Json::array();
        for (const Json& element : value)
        {
            Json resolved;
            if (!Resolve(element, bindings, resolved))
                return false;
            out.push_back(std::move(resolved));
        }
        return true;
    }
    if (value.is_object())
    {
        out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            Json resolved;
            if (!Resolve(it.value(), bindings, resolved))
                return false;
            // Keys are copied unchanged; only the values are filled.
            out[it.key()] = std::move(resolved);
        }
        return true;
    }
    // Numbers, booleans and null hold no text to fill.
    out = value;
    return true;
}

bool SourceReader::NumberOf(const Json& value, const Bindings& bindings, double& out)
{
    if (value.is_number())
    {
        out = value.get<double>();
        return true;
    }
    // Text is accepted when it is a number once filled, such as "12", or "{w}" with w bound to 12.
    if (value.is_string())
        return placeholders.SingleNumber(value.get_ref<const std::string&>(), bindings, out, error);
    return Fail("expected a number, got " + value.dump());
}

bool SourceReader::TextOf(const Json& value, const Bindings& bindings, std::string& out)
{
    if (value.is_number())
    {
        out = value.dump();
        return true;
    }
    if (!value.is_string())
        return Fail("expected text, got " + value.dump());
    return placeholders.Fill(value.get_ref<const std::string&>(), bindings, out, error);
}

const Json* SourceReader::Field(const ScopedNode& scoped, const char* key) const
{
    // A node that is no object, such as a plain string in a list, counts as having no fields.
    if (!scoped.node || !scoped.node->is_object())
        return nullptr;
    auto it = scoped.node->find(key);
    return it == scoped.node->end() ? nullptr : &*it;
}

bool SourceReader::Text(const ScopedNode& scoped, const char* key, std::string& out, bool required)
{
    // For an optional field the || stops before Fail, so its absence leaves no error behind. The
    // message quotes at most 200 characters of the node.
    const Json* value = Field(scoped, key);
    if (!value)
        return !required ||
               Fail(std::string("missing '") + key + "' in " + scoped.node->dump().substr(0, 200));
    return TextOf(*value, scoped.bindings, out);
}

bool SourceReader::Number(const ScopedNode& scoped, const char* key, double& out, bool required)
{
    const Json* value = Field(scoped, key);
    if (!value)
        return !required ||
               Fail(std::string("missing '") + key + "' in " + scoped.node->dump().substr(0, 200));
    return NumberOf(*value, scoped.bindings, out);
}

bool SourceReader::Flag(const ScopedNode& scoped, const char* key, bool& out)
{
    const Json* value = Field(scoped, key);
    if (!value)
        return true;
    if (value->is_boolean())
    {
        out = value->get<bool>();
        return true;
    }
    // Numbers and texts work as flags too. A bound boolean is filled in as 1 or 0, so "{on}" reads
    // back correctly, and any value other than 0 is true.
    double number = 0;
    if (!NumberOf(*value, scoped.bindings, number))
        return false;
    out = number != 0;
    return true;
}
