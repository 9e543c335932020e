#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formdata/OleObjectData.h"
#include "formdata/PictureValue.h"
#include "formdata/SubBlocks.h"
#include "target/model/Cursor.h"

namespace redere6 {

// How a property stream stores one value, after its id byte.
enum class Encoding : std::uint8_t {
    Byte,             // 1 byte
    Flag,             // 1 byte whose presence alone sets the property
    Word,             // 2 bytes, unsigned
    SignedWord,       // 2 bytes, above 32767 less 65536
    DWord,            // 4 bytes, unsigned
    Text,             // a word not used, then bytes up to a 0 byte
    WideText,         // a word N, then N UTF-16 units, kept as text of the run's code page
    FormPosition,     // four dwords: Left, Top, Width, Height
    ControlPosition,  // a word; 0x8000 then four dwords, else that word and three more words
    ScaleBlock,       // ScaleMode, a byte, 16 bytes of user scale when ScaleMode is 0, flags, a byte
    SingleBits,       // a dword holding the bits of a single
    List,             // a word C; when C is not 0 two bytes, then C items of a word L and L bytes
    Font,             // a persisted font block
    DataFormat,       // a persisted data-format block
    Picture,          // three dwords, the third N, then N picture bytes
    FormIcon,         // a picture, or the dword 0xFFFFFFFF alone for the default icon
    Index,            // a word: the control's Index in its control array
    CharText,         // a text kept as exactly one character: its first, or a blank when empty
    TruthByte,        // 1 byte: -1 when it is not 0, else 0
    OleObjectData,    // an OLE control's embedded object, when its block holds one
};

// One value as read. Which members hold it depends on the encoding.
struct EncodedValue {
    double Number = 0;               // byte, flag byte, word, dword, single bits, index
    std::string Text;                // text, wide text, list (each item followed by CR)
    std::array<double, 4> Bounds{};  // Left, Top, Width, Height
    bool LongPositions = false;      // a control position in four dwords
    std::uint8_t ScaleMode = 0;
    double ScaleLeft = 0;  // a user scale's origin
    double ScaleTop = 0;
    double TwipsPerUnitX = 0;  // a user scale's twips per unit of its inner width and height
    double TwipsPerUnitY = 0;
    bool AutoRedraw = false;
    bool FontTransparent = false;
    PictureValue Picture;
    ObjectData Object;
    // What the script annotates: 1, 2 or 4 for numbers, 16 for a form position, the number of
    // characters the target stores for texts (a wide text's UTF-16 units, whatever bytes the code
    // page gives them), the bytes taken for blocks, lists, scale blocks and pictures.
    std::uint64_t Size = 0;
};

// Reads one value at the cursor, moving past it; fonts and data formats fill their blocks, and
// UTF-16 texts become texts of the code page. False when the value leaves the file: counted data
// is checked against the bytes left before it is read. The cursor is then marked failed for its
// owner to finish.
[[nodiscard]] bool ReadEncodedValue(Cursor& at, Encoding encoding, EncodedValue& value, FontBlock& font,
                                    DataFormatBlock& dataFormat, int codePage);

// A persisted font block at the cursor.
[[nodiscard]] bool ReadFontBlock(Cursor& at, FontBlock& font);
// A persisted data-format block at the cursor, its UTF-16 texts as texts of the code page; Format
// keeps its earlier text when the block has none.
[[nodiscard]] bool ReadDataFormatBlock(Cursor& at, DataFormatBlock& format, int codePage);

}  // namespace redere6
