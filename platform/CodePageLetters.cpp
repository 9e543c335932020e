/*
 * Tells whether a byte above 127 is a letter in a code page. LettersOf builds a 128-bit table for
 * one code page, and IsCodePageLetterByte caches it in a process-wide map under a mutex. Each
 * thread also keeps a copy of the last table it used, so repeated questions about one code page
 * take no lock.
 */
#include "platform/CodePageLetters.h"

#include <bitset>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "platform/DoubleByteCharacters.h"

namespace redere6 {

namespace {

// The letters and combining marks of the scripts Windows' ANSI code pages hold.
bool IsLetterCharacter(char16_t c) {
    const auto in = [c](char16_t first, char16_t last) { return c >= first && c <= last; };
    if (c == 0x00AA || c == 0x00B5 || c == 0x00BA) return true;
    // The multiplication and division signs lie inside this Latin range but are no letters.
    if (in(0x00C0, 0x024F)) return c != 0x00D7 && c != 0x00F7;
    if (in(0x0300, 0x036F) || in(0x1E00, 0x1EFF)) return true;
    if (in(0x0386, 0x03CE)) return c != 0x0387;
    if (in(0x0400, 0x0481) || in(0x048A, 0x052F)) return true;
    if (in(0x05B0, 0x05EA)) return c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6;
    if (in(0x0621, 0x065F) || in(0x066E, 0x06D3) || c == 0x06D5) return true;
    if (in(0x0E01, 0x0E3A) || in(0x0E40, 0x0E4E)) return true;
    return in(0xFF66, 0xFF9F);
}

std::bitset<128> LettersOf(int codePage) {
    std::bitset<128> letters;
    if (!IsKnownCodePage(codePage)) {
        // The bit index is the byte less 0x80: byte 0xC0 sets bit 64.
        for (std::size_t byte = 0xC0; byte <= 0xFF; ++byte) letters[byte - 0x80] = byte != 0xD7 && byte != 0xF7;
        return letters;
    }
    for (std::size_t byte = 0x80; byte <= 0xFF; ++byte) {
        // A lead byte's bit stays false, since alone it is no character.
        if (IsLeadByte(static_cast<unsigned char>(byte), codePage)) continue;
        const std::string bytes(1, static_cast<char>(byte));
        const std::u16string text = FromCodePage(bytes, codePage);
        // A byte counts only when converting back gives that same single byte.
        letters[byte - 0x80] = text.size() == 1 && IsLetterCharacter(text[0]) && ToCodePage(text, codePage) == bytes;
    }
    return letters;
}

}  // namespace

bool IsCodePageLetterByte(unsigned char byte, int codePage) {
    if (byte < 0x80) return false;
    // A run asks of one code page, byte after byte: each thread keeps the last table it used.
    thread_local std::optional<int> lastPage;
    thread_local std::bitset<128> lastLetters;
    // An empty lastPage never equals a page, so a thread's first call always loads a table.
    if (lastPage != codePage) {
        static std::mutex mutex;
        static std::map<int, std::bitset<128>> known;
        const std::lock_guard lock(mutex);
        auto found = known.find(codePage);
        // Each code page's table is built once and stays for the process.
        if (found == known.end()) found = known.emplace(codePage, LettersOf(codePage)).first;
        lastLetters = found->second;
        lastPage = codePage;
    }
    return lastLetters[static_cast<std::size_t>(byte) - 0x80];
}

}  // namespace redere6
