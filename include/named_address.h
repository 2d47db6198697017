#pragma once

#include <vector>

/// One element of a parsed address text such as "FEkMixPart/kPartVolume". It serves the layers from
/// `rangeStart` to `rangeStart + rangeCount - 1`.
struct AddressElement {
    /// Values of `c` that stand for the layer, counted from `rangeStart`.
    static constexpr short kLayer = -2;
    static constexpr short kLayerPlusOne = -3;

    /// A `b` of one of these less an offset stands for that offset plus the layer. The second form ("#" in
    /// the text, where the first is "@") also serves the layers outside the range.
    static constexpr short kOffsetPlusLayer = -1;
    static constexpr short kOffsetPlusAnyLayer = -1001;

    short a = -1; ///< Block; -1 for an unknown name.
    short c = -1; ///< Part or element.
    short b = -1; ///< Offset. A negative one is encoded, and has the layer added when it is bound.
    short rangeStart = 0;
    short rangeCount = 0;

    friend bool operator==(const AddressElement&, const AddressElement&) = default;
};

using AddressElementList = std::vector<AddressElement>;

/// A text such as "kMixPart/kPartVolume" and its address. A list of them ends with a null text.
struct AddressTextRecord {
    const char* text = nullptr;
    short a = -1; ///< -1 until resolved.
    short b = -1;
};
