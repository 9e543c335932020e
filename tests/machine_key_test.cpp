// A run mark names its machine by a keyed hash of /etc/machine-id, never by the id: SHA-256 and its
// HMAC against the published test vectors, at the lengths where the padding takes one block or two,
// and the machine's keyed hash as systemd derives an application's own id of a machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/store/RunMarks.h"
#include "platform/store/Sha256.h"

namespace {

using namespace redere6;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Hex(const Sha256Digest& digest) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) text += {kHex[byte >> 4], kHex[byte & 15]};
    return text;
}

TEST(MachineKey, Sha256GivesThePublishedDigests) {
    const struct {
        std::string Message;
        const char* Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // The longest message whose length still fits its last block, the shortest that does not,
        // a whole block, and many.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Sha256(Bytes(c.Message))), c.Digest) << c.Message.size();
}

TEST(MachineKey, HmacSha256GivesTheDigestsOfRfc4231) {
    EXPECT_EQ(Hex(HmacSha256(Bytes("Jefe"), Bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than a block is hashed first.
    EXPECT_EQ(Hex(HmacSha256(Bytes(std::string(131, '\xaa')),
                             Bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// The value `systemd-id128 machine-id --app-specific=4b98d008a7d646f2a853704f50c015a1` gives on a
// machine of that id.
TEST(MachineKey, AMachineIsNamedByItsApplicationSpecificIdNeverByItsOwn) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(MachineKey(id), "77c552d534674330bcc37baa133467fb");
    EXPECT_NE(MachineKey("fedcba9876543210fedcba9876543210"), MachineKey(id));

    RunMark mark{"host", "00000000-0000-0000-0000-000000000000", {1, 2}, {1, 3}, 42, 7, 1, false, MachineKey(id)};
    const std::string name = RunMarkName(mark);
    EXPECT_EQ(name.find(id), std::string::npos) << name;
    EXPECT_EQ(RunMarkOfName(name), mark);
    // The form before, which held the id itself, reads as the same machine.
    const std::string clear = ".redere6-run.42.7.1.00000000-0000-0000-0000-000000000000." + id + ".1-2.1-3.host";
    EXPECT_EQ(RunMarkOfName(clear), mark);
    // Neither a keyed hash nor an id: no mark.
    for (const std::string& machine : {"k" + std::string(31, 'a'), "k" + std::string(32, 'A'), std::string(32, '0')})
        EXPECT_EQ(
            RunMarkOfName(".redere6-run.42.7.1.00000000-0000-0000-0000-000000000000." + machine + ".1-2.1-3.host"),
            std::nullopt)
            << machine;
}

}  // namespace
