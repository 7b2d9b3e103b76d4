/*
 * Implements the tree's lookups, setters, removals, deep copies and validity checks over the
 * xml_list containers declared for xml_node. Whenever an entry is copied or built from a parse
 * node, its attributes pass through mergeAttrs or moveAttrs, so a name repeated in the source
 * becomes one attribute that keeps the first position and takes the last value. findNode and
 * findNodeByAttr store the matched child's index in cursor, nextNode walks on from it, and
 * takeNode and failed lookups reset it to -1. Returned pointers stay usable while the entry stays
 * in its list, since xml_list never moves stored entries.
 */
#include "xml/xml_node.h"
#include "xml/xml_attrs_p.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString errorMark = QStringLiteral("@error");

// Linear scan for the first attribute of exactly that name; the const_cast lets this one const
// lookup serve the non-const attrValue and removeAttr as well.
xml_attr* findAttr(const xml_list<xml_attr>& attrs, const QString& name)
{
    for (const xml_attr& a : attrs)
        if (a.name == name)
            return const_cast<xml_attr*>(&a);
    return nullptr;
}

// Updating the first match in place keeps later repeats of the name untouched and returns the
// existing entry; only a missing name appends.
xml_attr* setAttrIn(xml_list<xml_attr>& attrs, const QString& name, const QString& value)
{
    if (xml_attr* a = findAttr(attrs, name)) {
        a->value = value;
        return a;
    }
    return attrs.append(xml_attr(name, value));
}

// The reader records a mismatched closing tag as an attribute with this name, so any such
// attribute marks the entry invalid.
bool hasErrorAttr(const xml_list<xml_attr>& attrs)
{
    for (const xml_attr& a : attrs)
        if (a.name == errorMark)
            return true;
    return false;
}

// Used for element names and, in findElementByAttr, for attribute values too.
bool sameElementName(const QString& a, const QString& b, bool caseSensitive)
{
    return a.compare(b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace {

// Merges the attributes of a list that repeat a name, in the list's own
// place: the first of a name keeps its place and takes the last value. An
// index sorted by name finds the repeats without a hash of every attribute,
// so a tag of millions of attributes costs little more than the attributes.
void mergeRepeatedNames(xml_list<xml_attr>& list)
{
    // order holds the indexes 0..n-1 sorted by name; stable_sort keeps equal names in list order,
    // so order[from] is the earliest of a run and order[to - 1] the latest. Example: names b, a, b
    // with values 1, 2, 3 give order 1, 0, 2; the run of b is 0, 2, so index 0 takes value 3 and
    // index 2 is dropped, leaving b=3, a=2.
    std::vector<int> order(size_t(list.size()), 0);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int a, int b) { return list[a].name < list[b].name; });
    std::vector<bool> repeated(order.size(), false);
    bool any = false;
    for (size_t from = 0; from < order.size();) {
        size_t to = from + 1;
        // Every member of a run except its first is marked for removal.
        while (to < order.size() && list[order[to]].name == list[order[from]].name)
            repeated[size_t(order[to++])] = true;
        if (to - from > 1) {
            // Moving is enough because the entry the value comes from is removed below.
            list[order[from]].value = std::move(list[order[to - 1]].value);
            any = true;
        }
        from = to;
    }
    // Skipped when no name repeats, so the common case costs only the sort.
    if (any)
        list.removeIndexes([&repeated](int i) { return repeated[size_t(i)]; });
}

// At most 16 attributes means at most 120 name comparisons; a false result sends long lists and
// lists with repeats to the sort-based merge.
bool smallAndDistinct(const xml_list<xml_attr>& list)
{
    if (list.size() > 16)
        return false;
    for (int i = 1; i < list.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (list[i].name == list[j].name)
                return false;
    return true;
}

} // namespace

void mergeAttrs(const xml_list<xml_attr>& src, xml_list<xml_attr>& dst)
{
    // Empty destination with many or repeated attributes: copy everything, then collapse repeats
    // in one sort instead of a scan per attribute.
    if (dst.isEmpty() && !smallAndDistinct(src)) {
        dst.reserve(src.size());
        for (const xml_attr& a : src)
            dst.append(a);
        mergeRepeatedNames(dst);
        return;
    }
    // Small totals use setAttrIn, whose per-attribute scan is bounded by 16 entries.
    if (src.size() + dst.size() <= 16) {
        for (const xml_attr& a : src)
            setAttrIn(dst, a.name, a.value);
        return;
    }
    // Merging into a long list goes through a hash so that it stays linear.
    QHash<QString, xml_attr*> byName;
    // Only the first attribute of each name is indexed, matching setAttrIn, which updates the
    // first match.
    for (xml_attr& a : dst)
        if (!byName.contains(a.name))
            byName.insert(a.name, &a);
    for (const xml_attr& a : src) {
        // operator[] inserts a null slot for an unseen name, so one lookup both finds and records;
        // storing the appended attribute in the slot makes a later repeat in src update it.
        xml_attr*& slot = byName[a.name];
        if (slot)
            slot->value = a.value;
        else
            slot = dst.append(xml_attr(a.name, a.value));
    }
}

// With an empty destination the source's entries are taken over without copying, after repeats are
// merged in place; src is left moved-from. Otherwise src is only read and keeps its entries.
void moveAttrs(xml_list<xml_attr>& src, xml_list<xml_attr>& dst)
{
    if (!dst.isEmpty()) {
        mergeAttrs(src, dst);
        return;
    }
    if (!smallAndDistinct(src))
        mergeRepeatedNames(src);
    dst = std::move(src);
}

// ---- xml_attr

xml_attr::xml_attr(const QString& name, const QString& value) : name(name), value(value) {}

// ---- xml_element

xml_element::xml_element(const QString& name, const QString& value, int level)
    : name(name), value(value), level(level)
{
}

// Delegates with the source's own level, so a plain copy keeps it.
xml_element::xml_element(const xml_element& src) : xml_element(src, src.level) {}

xml_element::xml_element(const xml_element& src, int level)
    : name(src.name), value(src.value), level(level < 0 ? src.level : level)
{
    // A source holding repeated names yields a copy with fewer attributes.
    mergeAttrs(src.attrs, attrs);
}

xml_element::xml_element(const xml_parse_node& src, int level) : name(src.name), value(src.text), level(level)
{
    mergeAttrs(src.attrs, attrs);
}

// The copy is made before anything is assigned, so a copy that throws leaves *this unchanged.
xml_element& xml_element::operator=(const xml_element& src)
{
    if (this != &src) {
        xml_element copy(src);
        *this = std::move(copy);
    }
    return *this;
}

xml_attr* xml_element::setAttr(const QString& name, const QString& value)
{
    return setAttrIn(attrs, name, value);
}

QString* xml_element::attrValue(const QString& name)
{
    xml_attr* a = findAttr(attrs, name);
    return a ? &a->value : nullptr;
}

const QString* xml_element::attrValue(const QString& name) const
{
    const xml_attr* a = findAttr(attrs, name);
    return a ? &a->value : nullptr;
}

// Only this element's own name and attributes are checked; its value is not.
bool xml_element::isValid() const
{
    return !name.isEmpty() && name != errorMark && !hasErrorAttr(attrs);
}

// ---- xml_node

xml_node::xml_node(int level) : level(level) {}

xml_node::xml_node(const xml_node& src) : xml_node(src, src.level) {}

// Elements go through the two-argument constructor at level + 1; child nodes use the plain copy
// constructor, so their levels are copied, not derived from level.
xml_node::xml_node(const xml_node& src, int level) : name(src.name), comment(src.comment), level(level)
{
    mergeAttrs(src.attrs, attrs);
    elements.reserve(src.elements.size());
    for (const xml_element& e : src.elements)
        elements.append(std::make_unique<xml_element>(e, level + 1));
    nodes.reserve(src.nodes.size());
    for (const xml_node& n : src.nodes)
        nodes.append(std::make_unique<xml_node>(n));
}

// The entries' objects are taken over, not copied, so their addresses carry over to the new node.
xml_node::xml_node(xml_node&& src, int level)
    : name(std::move(src.name)), comment(std::move(src.comment)), level(level)
{
    moveAttrs(src.attrs, attrs);
    elements = std::move(src.elements);
    // Re-run per element so repeated attribute names merge exactly as the copy constructor's
    // mergeAttrs would.
    for (xml_element& e : elements) {
        e.level = level + 1;
        // A copy re-adds an element's attributes through setAttr.
        xml_list<xml_attr> own = std::move(e.attrs);
        moveAttrs(own, e.attrs);
    }
    // Child nodes keep their own levels, as in the copying constructor.
    nodes = std::move(src.nodes);
}

xml_node& xml_node::operator=(const xml_node& src)
{
    if (this != &src) {
        xml_node copy(src);
        *this = std::move(copy);
    }
    return *this;
}

xml_node::~xml_node() = default;

xml_attr* xml_node::setAttr(const QString& name, const QString& value)
{
    return setAttrIn(attrs, name, value);
}

QString* xml_node::attrValue(const QString& name)
{
    xml_attr* a = findAttr(attrs, name);
    return a ? &a->value : nullptr;
}

const QString* xml_node::attrValue(const QString& name) const
{
    const xml_attr* a = findAttr(attrs, name);
    return a ? &a->value : nullptr;
}

void xml_node::removeAttr(const QString& name)
{
    // Only the first attribute of that name goes; a missing name gives null, which remove ignores.
    attrs.remove(findAttr(attrs, name));
}

void xml_node::clearAttrs()
{
    attrs.clear();
}

xml_element* xml_node::findElement(const QString& name, bool caseSensitive)
{
    return const_cast<xml_element*>(std::as_const(*this).findElement(name, caseSensitive));
}

const xml_element* xml_node::findElement(const QString& name, bool caseSensitive) const
{
    for (const xml_element& e : elements)
        if (sameElementName(e.name, name, caseSensitive))
            return &e;
    return nullptr;
}

QString* xml_node::elementValue(const QString& name, bool caseSensitive)
{
    xml_element* e = findElement(name, caseSensitive);
    return e ? &e->value : nullptr;
}

const QString* xml_node::elementValue(const QString& name, bool caseSensitive) const
{
    const xml_element* e = findElement(name, caseSensitive);
    return e ? &e->value : nullptr;
}

xml_element* xml_node::findElementByAttr(const QString& name, const QString& attrName, const QString& value,
                                         bool caseSensitive)
{
    return const_cast<xml_element*>(
        std::as_const(*this).findElementByAttr(name, attrName, value, caseSensitive));
}

const xml_element* xml_node::findElementByAttr(const QString& name, const QString& attrName,
                                               const QString& value, bool caseSensitive) const
{
    for (const xml_element& e : elements) {
        if (!sameElementName(e.name, name, caseSensitive))
            continue;
        const QString* v = e.attrValue(attrName);
        // The attribute value follows the same case rule as the element name; the attribute name
        // is matched exactly.
        if (v && sameElementName(*v, value, caseSensitive))
            return &e;
    }
    return nullptr;
}

xml_element* xml_node::setElement(const QString& name, const QString& value)
{
    // Exact, case-sensitive match, unlike findElement.
    for (xml_element& e : elements)
        if (e.name == name) {
            e.value = value;
            return &e;
        }
    return elements.append(std::make_unique<xml_element>(name, value, level + 1));
}

void xml_node::removeElement(const QString& name)
{
    // Only the first element of that name is removed.
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].name == name) {
            elements.removeAt(i);
            return;
        }
}

xml_node* xml_node::findNode(const QString& name, bool ignoreCase)
{
    // Both sides are upper-cased, each candidate on every call.
    const QString wanted = ignoreCase ? name.toUpper() : name;
    for (int i = 0; i < nodes.size(); ++i) {
        const QString& candidate = nodes[i].name;
        if (ignoreCase ? candidate.toUpper() == wanted : candidate == wanted) {
            cursor = i;
            return &nodes[i];
        }
    }
    // A miss resets the cursor so that a following nextNode returns null.
    cursor = -1;
    return nullptr;
}

xml_node* xml_node::findNodeByAttr(const QString& name, const QString& attrName, const QString& value)
{
    for (int i = 0; i < nodes.size(); ++i) {
        xml_node& n = nodes[i];
        if (n.name != name)
            continue;
        const QString* v = n.attrValue(attrName);
        if (v && *v == value) {
            cursor = i;
            return &n;
        }
    }
    cursor = -1;
    return nullptr;
}

// Example: children A, B, A; findNode("A") sets cursor 0, nextNode returns index 2, and the next
// call returns null with cursor -1.
xml_node* xml_node::nextNode()
{
    // Children may have been removed since the cursor was set.
    if (cursor < 0 || cursor >= nodes.size()) {
        cursor = -1;
        return nullptr;
    }
    const QString& wanted = nodes[cursor].name;
    for (int i = cursor + 1; i < nodes.size(); ++i)
        if (nodes[i].name == wanted) {
            cursor = i;
            return &nodes[i];
        }
    cursor = -1;
    return nullptr;
}

xml_node* xml_node::nodeAt(int index)
{
    // xml_list::value gives null for an index out of range instead of failing.
    return nodes.value(index);
}

const xml_node* xml_node::nodeAt(int index) const
{
    return nodes.value(index);
}

xml_node* xml_node::addNode(const QString& name)
{
    xml_node* child = nodes.append(std::make_unique<xml_node>(level + 1));
    child->name = name;
    return child;
}

xml_node* xml_node::insertNode(const xml_node& node)
{
    xml_node* child = nodes.append(std::make_unique<xml_node>(node));
    child->level = level + 1;
    return child;
}

xml_node* xml_node::insertNode(std::unique_ptr<xml_node> node)
{
    if (!node)
        return nullptr;
    xml_node* child = nodes.append(std::move(node));
    child->level = level + 1;
    return child;
}

std::unique_ptr<xml_node> xml_node::takeNode(const QString& name)
{
    // Reset first because takeAt shifts the indexes after the taken child.
    cursor = -1;
    for (int i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return nodes.takeAt(i);
    return nullptr;
}

void xml_node::removeNode(const xml_node* child)
{
    // Compared by address only; a node equal in content but not stored here is not removed.
    nodes.remove(child);
}

// Recurses into every child node, so the cost grows with the subtree's size and nesting depth.
void xml_node::relevel()
{
    for (xml_element& e : elements)
        e.level = level + 1;
    for (xml_node& n : nodes) {
        n.level = level + 1;
        n.relevel();
    }
}

// cursor may now exceed the child count; nextNode checks its range before use.
void xml_node::clear()
{
    attrs.clear();
    nodes.clear();
    elements.clear();
}

// Recursive: one invalid element or descendant node makes the whole node invalid.
bool xml_node::isValid() const
{
    if (name.isEmpty() || name == errorMark || hasErrorAttr(attrs))
        return false;
    for (const xml_node& n : nodes)
        if (!n.isValid())
            return false;
    for (const xml_element& e : elements)
        if (!e.isValid())
            return false;
    return true;
}

// ---- xml_parse_node

xml_parse_node::xml_parse_node(int level) : xml_node(level) {}

xml_parse_node::~xml_parse_node() = default;
