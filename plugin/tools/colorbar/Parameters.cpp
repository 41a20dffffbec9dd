/*
 * Keeps a bar's parameters as text in the dictionary of its group. The text starts with a format
 * version, followed by the numbers and then the symbol, colors and id on a line each;
 * formatProperties and parsePropertiesText must agree on that order. Art without an entry is
 * reported as not found, while an entry with a wrong version or corner throws, so callers can tell
 * other art from a broken bar.
 */
#include "plugin/tools/colorbar/Parameters.h"

#include "plugin/core/Exception.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace ColorBar {

namespace {

// The dictionary of an art object, released when the holder goes.
class Dictionary
{
public:
    Dictionary() = default;
    ~Dictionary()
    {
        if (ref)
            sdk::suites().dictionary->releaseDictionary(ref);
    }
    // A copy would release the same reference a second time.
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    // Filled in through its address by getDictionary; while it is null the destructor releases
    // nothing. An exception thrown after that still releases it.
    sdk::DictionaryRef ref = nullptr;
};

sdk::DictKey propertiesKey()
{
    sdk::DictKey key = nullptr;
    sdk::suites().dictionary->keyFromName(kPropertiesKey, &key);
    return key;
}

ai::UnicodeString fromBytes(const std::string &bytes)
{
    return ai::UnicodeString(bytes, ai::kPlatformEncoding);
}

// Reads the next number into `field` as a standard text stream does, except that a number it
// cannot hold (too large, or a step that is no finite number) counts as unreadable: 0, and
// nothing after it is read. After an earlier failure `field` keeps its value.
template<typename T>
void readNumber(std::istream &in, T &field)
{
    if (!in)
        return;
    T value{};
    if (in >> value && std::isfinite(static_cast<double>(value))) {
        field = value;
        return;
    }
    field = T{};
    in.setstate(std::ios::failbit);
}

} // namespace

std::string formatProperties(const Parameters &parameters)
{
    std::ostringstream out;
    // The classic locale fixes the decimal point and leaves out digit grouping, so the entry reads
    // the same on a system that writes 2,5.
    out.imbue(std::locale::classic());
    out << 1 << '\n'
        << parameters.corner << '\n'
        << (parameters.columnsFirst ? 1 : 0) << '\n'
        << parameters.rows << ' ' << parameters.columns << '\n'
        << std::fixed << std::setprecision(6) << parameters.hstep << ' ' << parameters.vstep << '\n'
        << parameters.repeats << '\n'
        << parameters.symbol.getInStdString(ai::kUtf8Encoding) << '\n'
        << parameters.colors.getInStdString(ai::kUtf8Encoding) << '\n'
        << parameters.id.getInStdString(ai::kUtf8Encoding) << '\n';
    return out.str();
}

Parameters parsePropertiesText(const std::string &text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int version = 0;
    readNumber(in, version);
    // An empty text or one that starts with no number leaves the version at 0 and is turned away
    // here as well.
    if (version != 1)
        throw std::runtime_error("Unsupported color bar properties version: " +
                                 std::to_string(version));
    Parameters p;
    readNumber(in, p.corner);
    // The cast lets one comparison cover both ends: -1 becomes a very large unsigned number and
    // fails like 4 does.
    if (static_cast<unsigned>(p.corner) > 3)
        throw std::runtime_error("Invalid color bar corner proprety value: " +
                                 std::to_string(p.corner));
    // Starting from the default matters after an earlier failure, when readNumber leaves the field
    // alone. Read as an int, any number other than 0 counts as true.
    int columnsFirst = p.columnsFirst ? 1 : 0;
    readNumber(in, columnsFirst);
    p.columnsFirst = columnsFirst != 0;
    // If rows cannot be read it becomes 0, while columns, the steps and the repeats keep their
    // defaults and the three names stay empty.
    readNumber(in, p.rows);
    readNumber(in, p.columns);
    readNumber(in, p.hstep);
    readNumber(in, p.vstep);
    readNumber(in, p.repeats);
    std::string line;
    // Reading the number stops before its line feed; without this call the symbol would come out
    // empty and the colors would get the symbol's name.
    std::getline(in, line); // the rest of the repeats line
    std::string symbol, colors, id;
    // The chain stops at the first line that is not there, leaving that name and those after it
    // empty. An empty line is still read, so an empty colors line does not shift the id.
    std::getline(in, symbol) && std::getline(in, colors) && std::getline(in, id);
    p.symbol = fromBytes(symbol);
    p.colors = fromBytes(colors);
    p.id = fromBytes(id);
    return p;
}

std::pair<bool, std::string> readProperties(sdk::ArtHandle art)
{
    Dictionary dictionary;
    bool has = false;
    // Asked first because art may have no dictionary yet; writeProperties, in contrast, counts on
    // getDictionary to supply one for a new group.
    if (sdk::suites().art->hasDictionary(art, &has) != sdk::kNoError || !has)
        return {false, {}};
    if (sdk::suites().art->getDictionary(art, &dictionary.ref) != sdk::kNoError)
        return {false, {}};
    const sdk::DictKey key = propertiesKey();
    bool known = false;
    // A host error and a missing key both count as no entry, so looking through art that is no bar
    // never throws here.
    if (sdk::suites().dictionary->isKnownKey(dictionary.ref, key, &known) != sdk::kNoError ||
        !known)
        return {false, {}};
    ai::UnicodeString value;
    if (sdk::suites().dictionary->getUnicodeEntry(dictionary.ref, key, &value) != sdk::kNoError)
        return {false, {}};
    return {true, value.getInStdString(ai::kUtf8Encoding)};
}

void writeProperties(sdk::ArtHandle art, const Parameters &parameters)
{
    const ai::UnicodeString text = fromBytes(formatProperties(parameters));
    Dictionary dictionary;
    if (sdk::ErrorCode error = sdk::suites().art->getDictionary(art, &dictionary.ref))
        throw Exception(error, "Can't get the dictionary of element");
    if (sdk::ErrorCode error =
            sdk::suites().dictionary->setUnicodeEntry(dictionary.ref, propertiesKey(), text))
        throw Exception(error, "Can't change the element of dictionary");
}

std::pair<bool, Parameters> parseProperties(sdk::ArtHandle art)
{
    auto [found, text] = readProperties(art);
    if (!found)
        return {false, Parameters{}};
    return {true, parsePropertiesText(text)};
}

} // namespace ColorBar
