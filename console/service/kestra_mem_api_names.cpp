// From texts such as "FEkMixPart/kPartVolume" to addresses.

#include "console/description/symbol_dictionary.h"
#include "console/service/kestra_mem_api.h"

namespace {

// Address texts are parsed here into chains of elements, and single symbols into a table word and
// an offset. An AddressTextReader walks over the text once, and the free functions pull bytes and
// symbols from it in a fixed order, so each read starts where the one before it stopped. The first
// element settles the table and the number of layers; further ones continue the layers from there.
// An unknown symbol does not stop the parse: its element keeps the values it was set up with.
constexpr short kFirstDrumKeyBlock = 0x47;
constexpr short kLastDrumKeyBlock = 0x4A;
constexpr short kDrumKeyCount = 73;
constexpr short kLayerCount = 16;
constexpr int kLargestRepeatedWord = 0xFF;
constexpr short kUnknownBlock = -1;

/// Reads an address text from left to right, and never past its end.
class AddressTextReader {
public:
    struct Symbol {
        std::optional<SymbolAddress> address;
        char prefix = 0; ///< '@' or '#' before the parameter's name.
    };

    explicit AddressTextReader(std::string_view text)
        : m_rest(text)
    {}

    bool atEnd() const { return m_rest.empty(); }

    /// Two hexadecimal digits, as a signed byte.
    short signedByte()
    {
        // The high digit gets a statement of its own because C++ leaves the evaluation order of
        // the operands of + open. "FE" gives 15 * 16 + 14 = 254, which the cast turns into -2.
        // Past the end of the text a digit counts as 0.
        const int high = digit();
        return static_cast<std::int8_t>(high * 16 + digit());
    }

    /// A table's name, perhaps a parameter's, and the separator that ends them.
    Symbol symbol()
    {
        Symbol result;
        const std::string_view table = name();
        // Stays without a value if no slash follows the table, which differs from a slash with an
        // empty name behind it.
        std::optional<std::string_view> parameter;
        if (take("/")) {
            result.prefix = take("@#");
            parameter = name();
        }
        // A slash can be left here only after a parameter, since the one after the table is
        // already taken. A '@' or '#' behind it is dropped, so that the next element starts at its
        // digits.
        if (take(";/") == '/')
            take("@#");

        if (SymbolAddress address; lookupSymbol(address, table, parameter))
            result.address = address;
        return result;
    }

private:
    int digit()
    {
        if (atEnd())
            return 0;
        const char character = m_rest.front();
        m_rest.remove_prefix(1);
        if (character < 'A')
            return character - '0';
        return (character >= 'a' ? character - 'a' : character - 'A') + 10;
    }

    std::string_view name()
    {
        // Without a separator the search yields npos and the whole rest is the name. A separator
        // is left in place for symbol() to judge.
        const std::string_view found = m_rest.substr(0, m_rest.find_first_of(";/"));
        m_rest.remove_prefix(found.size());
        return found;
    }

    /// The next character if it is one of these, else 0.
    char take(std::string_view characters)
    {
        if (atEnd() || characters.find(m_rest.front()) == std::string_view::npos)
            return 0;
        const char taken = m_rest.front();
        m_rest.remove_prefix(1);
        return taken;
    }

    std::string_view m_rest;
};

short layersOf(int word)
{
    return word >= kFirstDrumKeyBlock && word <= kLastDrumKeyBlock ? kDrumKeyCount : kLayerCount;
}

short encodedOffset(int offset, char prefix)
{
    // A marked offset is counted down from a constant: offset 5 after '@' becomes kOffsetPlusLayer
    // - 5.
    if (prefix == '@')
        return static_cast<short>(AddressElement::kOffsetPlusLayer - offset);
    if (prefix == '#')
        return static_cast<short>(AddressElement::kOffsetPlusAnyLayer - offset);
    return static_cast<short>(offset);
}

AddressElement firstElement(AddressTextReader& reader)
{
    // These values stand if the symbol is unknown: -1 in a, the text's byte in c, and 16 layers.
    AddressElement element{.a = kUnknownBlock, .c = reader.signedByte(), .rangeCount = kLayerCount};
    const auto [address, prefix] = reader.symbol();
    if (!address)
        return element;

    element.a = static_cast<short>(address->word);
    element.b = encodedOffset(address->offset, prefix);
    element.rangeCount = layersOf(address->word);
    // A larger word carries two values: 0x1234 gives 0x12 in a and 0x34 in c, which replaces the
    // byte read from the text.
    if (address->word > kLargestRepeatedWord) {
        element.a = static_cast<short>(address->word >> 8);
        element.c = static_cast<short>(address->word & 0xFF);
    }
    return element;
}

/// It serves the layers that follow those of the element before it, and keeps its table word whole.
AddressElement furtherElement(AddressTextReader& reader, const AddressElement& before)
{
    // After an element that starts at 0 and serves 16 layers, this one starts at 16.
    AddressElement element{.rangeStart = static_cast<short>(before.rangeStart + before.rangeCount)};
    element.rangeCount = reader.signedByte();
    element.c = reader.signedByte();
    if (const auto address = reader.symbol().address) {
        element.a = static_cast<short>(address->word);
        element.b = address->offset;
    }
    return element;
}

} // namespace

short KestraIMemAPI::MAPI_elementBase(short a, HRESULT* err) const
{
    setOptional(err, S_OK);
    return layersOf(a);
}

HRESULT KestraIMemAPI::MAPI_resolveNamedAddress(AddressElementList* list, const QString& text)
{
    if (!list)
        return S_OK;
    list->clear();
    if (text.size() < 2)
        return S_OK;

    // The reader keeps a view and no copy, so this array has to outlive it.
    const QByteArray characters = text.toLatin1();
    AddressTextReader reader({characters.begin(), characters.end()});
    list->push_back(firstElement(reader));
    // The loop ends for every text, because signedByte() consumes at least one character while any
    // are left.
    while (!reader.atEnd())
        list->push_back(furtherElement(reader, list->back()));
    return S_OK;
}

HRESULT KestraIMemAPI::MAPI_resolveAddressText(AddressTextRecord* records)
{
    // Only a record that still has -1 in a is looked up; any other value is left as it is.
    if (!records || !records->text || records->a != kUnknownBlock)
        return S_OK;

    if (const auto address = AddressTextReader(records->text).symbol().address) {
        records->a = MAPI_tableAddress(address->size, static_cast<short>(address->word));
        records->b = address->offset;
    }
    return E_FAIL;
}

short KestraIMemAPI::MAPI_tableAddress(int, short tableWord, HRESULT* err) const
{
    setOptional(err, S_OK);
    return tableWord;
}
