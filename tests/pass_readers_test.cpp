// The readers of the two passes over hand-laid bytes: the form header, the Declare pool and the
// method and class event tables, each read through slices of the structure it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formdata/FormHeaderReader.h"
#include "target/model/LayoutsObjectInfo.h"
#include "target/read/DeclaredRoutines.h"
#include "target/read/ObjectInfoReader.h"

using namespace redere6;

namespace {

constexpr std::uint32_t kBase = 0x400000;

// A file of zero bytes with helpers to lay structures into it.
struct Bytes {
    // Zero-filled so that every byte a test leaves unset reads as 0, which several cases use as a
    // null address, a missing terminator check or an empty table.
    explicit Bytes(std::size_t size) : data(size, 0) {}

    // Writes little-endian, low byte first: 0x1234 puts 0x34 at `at` and 0x12 at `at + 1`. data.at
    // throws std::out_of_range on a position past the buffer, so a layout that overruns its file
    // fails the test.
    void Word(std::uint64_t at, std::uint16_t value) {
        data.at(at) = static_cast<std::uint8_t>(value);
        data.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    // Two words, low word first: 0x00050003 lays the bytes 03 00 05 00, so a reader of one word at
    // the same place sees 3.
    void DWord(std::uint64_t at, std::uint32_t value) {
        Word(at, static_cast<std::uint16_t>(value));
        Word(at + 2, static_cast<std::uint16_t>(value >> 16));
    }
    // Needs text.size() + 1 bytes from `at`, because the zero terminator is written as well; "frm"
    // takes four.
    void Text(std::uint64_t at, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) data.at(at + i) = static_cast<std::uint8_t>(text[i]);
        data.at(at + text.size()) = 0;
    }
    // A Declare stub at `at` whose routine record lies at `record`.
    void Stub(std::uint64_t at, std::uint64_t record) {
        // Lays every byte the stub layout lists as tested, then the record's image address, so the
        // record is given as a file offset and stored as kBase plus it.
        for (const auto& tested : DeclareStubLayout::Tested) data.at(at + tested.At) = tested.Value;
        DWord(at + DeclareStubLayout::RecordAddress, kBase + static_cast<std::uint32_t>(record));
    }
    TargetView View() const { return TargetView(data); }

    // Public so that a test can set single bytes, such as a form kind or the last byte of a file,
    // without a helper.
    std::vector<std::uint8_t> data;
};

// --- The form header ---------------------------------------------------------------------------

struct HeaderCase {
    const char* Name;
    std::uint8_t Kind;
    // The result ReadFormHeader must give for Kind; the header fields after the name are checked
    // only when it is None.
    RunError Expected;
};

// "frmMain" is seven letters, so its terminator is at Name + 7, the kind byte at Name + 8 and the
// body at Name + 9. Kinds 13, 20, 40, 41 and 42 pass; 99 and 0 give UnknownFormType.
TEST(FormHeaderReader, EachFormKindIsReadAndAnyOtherByteIsRefused) {
    const HeaderCase cases[] = {
        {"form", 13, RunError::None},           {"mdi form", 20, RunError::None},
        {"user control", 40, RunError::None},   {"property page", 41, RunError::None},
        {"user document", 42, RunError::None},  {"unknown", 99, RunError::UnknownFormType},
        {"zero", 0, RunError::UnknownFormType},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The block starts inside the file: its fields are read from the block, not from offset 0.
        constexpr std::uint64_t block = 7;
        Bytes file(300);
        file.Text(block + FormDataLayout::Name, "frmMain");
        // The kind byte follows the name's terminator directly.
        file.data[block + FormDataLayout::Name + 8] = c.Kind;
        FormHeader header;
        EXPECT_EQ(ReadFormHeader(file.View(), FileOffset(block), header), c.Expected);
        // The name is known even when the kind is not.
        EXPECT_EQ(header.Name, "frmMain");
        if (c.Expected == RunError::None) {
            EXPECT_EQ(static_cast<int>(header.Kind), c.Kind);
            // With the block at 7, the body is expected at Name + 16, counted from the block and
            // not from offset 0.
            EXPECT_EQ(header.Body, FileOffset(block + FormDataLayout::Name + 9));
        }
    }
}

// "dsrReport" is nine letters, so its terminator is at name + 9 and the kind byte at name + 10;
// the word and the class name follow from name + 11.
TEST(FormHeaderReader, ADesignerNamesItsClassBehindALengthWord) {
    constexpr std::uint64_t name = FormDataLayout::Name;
    Bytes file(200);
    file.Text(name, "dsrReport");
    // 255 is the kind byte the test expects to read as FormKind::Designer.
    file.data[name + 10] = 255;
    // The word holds 0x1234, which is not the length of "DataReport", yet the test expects the
    // class name whole.
    file.Word(name + 11, 0x1234);
    file.Text(name + 11 + FormDataLayout::ClassNameAfterKind, "DataReport");
    FormHeader header;
    ASSERT_EQ(ReadFormHeader(file.View(), FileOffset(0), header), RunError::None);
    EXPECT_EQ(header.Kind, FormKind::Designer);
    EXPECT_EQ(header.DesignerClass, "DataReport");
    // The designer data begins after the kind byte, not after the class name.
    EXPECT_EQ(header.Body, FileOffset(name + 11));
}

// Each file stops at a different field, and all three must give InternalFileError rather than a
// partial header.
TEST(FormHeaderReader, AHeaderThatRunsOutOfTheFileIsError207) {
    constexpr std::uint64_t name = FormDataLayout::Name;
    // The name without its terminator, the kind byte missing, and a designer's class name cut.
    Bytes noTerminator(name + 4);
    noTerminator.Text(name, "frm");
    // back() is name + 3, where Text put the terminator, so the name runs into the file's end.
    noTerminator.data.back() = 'x';
    // "frm" and its terminator fill this file exactly; the kind byte would be at name + 4, one
    // past the end.
    Bytes noKind(name + 4);
    noKind.Text(name, "frm");
    Bytes cutClass(name + 9);
    cutClass.Text(name, "dsr");
    cutClass.data[name + 4] = 255;
    // 'D' and 'R' fill the file's last two bytes, so a class name that starts there meets the end
    // before any terminator.
    cutClass.data[name + 7] = 'D';
    cutClass.data[name + 8] = 'R';
    for (const Bytes* file : {&noTerminator, &noKind, &cutClass}) {
        FormHeader header;
        EXPECT_EQ(ReadFormHeader(file->View(), FileOffset(0), header), RunError::InternalFileError);
    }
    // A block past the file's end reads nothing.
    FormHeader header;
    EXPECT_EQ(ReadFormHeader(noKind.View(), FileOffset(1000), header), RunError::InternalFileError);
}

// --- The Declare pool --------------------------------------------------------------------------

constexpr std::uint64_t kInfo = 0x100;

// Builds a head by hand, so the scan tests can give counts and pool addresses that no object info
// in the file holds.
DeclarePoolHead PoolHead(std::uint32_t methods, std::uint32_t entries, std::uint32_t pool) {
    DeclarePoolHead head;
    head.Methods = methods;
    head.Entries = entries;
    head.Pool = ImageAddress(pool);
    return head;
}

// The same object info is read for both owners: the method count's width depends on the owner,
// while Entries and Pool come from the constant count and the constant pool address for each.
TEST(DeclarePool, EachOwnerCountsItsConstantsAFormItsMethodsInAWord) {
    Bytes file(0x200);
    file.DWord(kInfo + ObjectInfoLayout::MethodCount, 0x00050003);  // a word 3; a double word 0x50003
    file.Word(kInfo + ObjectInfoLayout::ConstantCount, 4);
    file.DWord(kInfo + ObjectInfoLayout::ConstantPoolAddress, kBase + 0x180);
    // An event count of 2 is laid so that a reader adding it to the constants would give 6 entries
    // instead of 4.
    file.Word(kInfo + ObjectInfoLayout::EventCount, 2);

    // The form's methods and events do not count its pool.
    DeclarePoolHead form;
    ASSERT_EQ(ReadDeclarePoolHead(file.View(), FileOffset(kInfo), DeclareOwner::FormKind, form), RunError::None);
    EXPECT_EQ(form.Methods, 3u);
    EXPECT_EQ(form.Entries, 4u);
    EXPECT_EQ(form.Pool, ImageAddress(kBase + 0x180));
    DeclarePoolHead module;
    ASSERT_EQ(ReadDeclarePoolHead(file.View(), FileOffset(kInfo), DeclareOwner::Module, module), RunError::None);
    // The module's count is the whole double word, 0x50003, which is 327683.
    EXPECT_EQ(module.Methods, 0x50003u);
    EXPECT_EQ(module.Entries, 4u);
}

TEST(DeclarePool, TheHeadNeedsTheObjectInfoUpToItsDataPoolOnly) {
    // The file ends right after the data-pool field: the event count lies outside it, and is not read.
    Bytes file(kInfo + ObjectInfoLayout::ConstantPoolAddress + 4);
    // One byte short, so the pool address field loses its last byte.
    Bytes shorter(kInfo + ObjectInfoLayout::ConstantPoolAddress + 3);
    for (const DeclareOwner owner : {DeclareOwner::Module, DeclareOwner::FormKind}) {
        DeclarePoolHead head;
        EXPECT_EQ(ReadDeclarePoolHead(file.View(), FileOffset(kInfo), owner, head), RunError::None);
        EXPECT_EQ(ReadDeclarePoolHead(shorter.View(), FileOffset(kInfo), owner, head), RunError::InternalFileError);
    }
}

// Two stubs lie at 0x300 and 0x320, with records at 0x340 and 0x348 whose names lie at 0x360,
// 0x370 and 0x380; the pool at 0x200 lists five entries between them.
TEST(DeclarePool, TheScanFindsStubsInPoolOrderAmongItsFirstEntries) {
    Bytes file(0x400);
    constexpr std::uint64_t pool = 0x200;
    file.Stub(0x300, 0x340);
    file.DWord(0x340 + DeclareRecordLayout::LibraryAddress, kBase + 0x360);
    file.DWord(0x340 + DeclareRecordLayout::RoutineAddress, kBase + 0x370);
    file.Text(0x360, "kernel32");
    file.Text(0x370, "Sleep");
    // This record's routine address stays 0, and the test expects "(unknown)" for its routine.
    file.Stub(0x320, 0x348);
    file.DWord(0x348 + DeclareRecordLayout::LibraryAddress, kBase + 0x380);
    file.Text(0x380, "user32");
    // Null, a stub, an address inside the image that is no stub, a second stub, and the first stub
    // again; with five entries asked for, three declares are found in pool order and the repeated
    // stub is listed twice.
    const std::uint32_t entries[] = {0, kBase + 0x300, kBase + 0x10, kBase + 0x320, kBase + 0x300};
    for (std::size_t j = 0; j < std::size(entries); ++j) file.DWord(pool + 4 * j, entries[j]);

    EntryAllowance allowance;
    DeclareScan scan;
    const DeclarePoolHead head = PoolHead(3, 5, kBase + pool);
    ASSERT_EQ(ScanDeclarePool(file.View(), kBase, allowance, FileOffset(kInfo), DeclareOwner::FormKind, head, scan),
              RunError::None);
    EXPECT_TRUE(scan.Scanned);
    EXPECT_FALSE(scan.Cut);
    ASSERT_EQ(scan.Declares.size(), 3u);
    EXPECT_EQ(scan.Declares[0].Routine.Library, "kernel32");
    EXPECT_EQ(scan.Declares[0].Routine.Routine, "Sleep");
    // OwnerInfo is the object info offset the caller passed in, not something read from the stub.
    EXPECT_EQ(scan.Declares[0].OwnerInfo, FileOffset(kInfo));
    EXPECT_EQ(scan.Declares[1].Routine.Library, "user32");
    EXPECT_EQ(scan.Declares[1].Routine.Routine, "(unknown)");

    // Only the first entries are scanned: of two, the second is the only stub.
    DeclareScan two;
    // With two entries only the null and the 0x300 stub are looked at.
    ASSERT_EQ(ScanDeclarePool(file.View(), kBase, allowance, FileOffset(kInfo), DeclareOwner::FormKind,
                              PoolHead(0, 2, kBase + pool), two),
              RunError::None);
    ASSERT_EQ(two.Declares.size(), 1u);
    EXPECT_EQ(two.Declares[0].Routine.Routine, "Sleep");
}

TEST(DeclarePool, RefusalsAndEmptyPools) {
    Bytes file(0x200);
    // At file offset 0x180 the pool has 0x80 bytes left before the file's end, room for 0x20
    // four-byte entries.
    constexpr std::uint32_t inside = kBase + 0x180;
    struct Case {
        const char* Name;
        DeclareOwner Owner;
        DeclarePoolHead Head;
        RunError Expected;
        // Whether the scan marks itself done: a form with nothing to scan is marked, a module
        // without constants is not.
        bool Scanned;
    } const cases[] = {
        {"581 methods", DeclareOwner::Module, PoolHead(581, 1, inside), RunError::TooManyProcedures, false},
        {"580 methods", DeclareOwner::Module, PoolHead(580, 1, inside), RunError::None, true},
        {"module without constants", DeclareOwner::Module, PoolHead(0, 0, 0), RunError::None, false},
        {"form with nothing to scan", DeclareOwner::FormKind, PoolHead(0, 0, 0), RunError::None, true},
        {"pool below the image", DeclareOwner::FormKind, PoolHead(0, 1, 0x10), RunError::InternalFileError, false},
        {"pool past the file", DeclareOwner::Module, PoolHead(0, 0x21, inside), RunError::InternalFileError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EntryAllowance allowance;
        DeclareScan scan;
        // A fresh allowance and scan for each case, so that no case is cut or marked by an earlier
        // one. The limit on methods is 580: 580 passes and 581 is refused. With 0x21 entries from
        // 0x180 the pool would end at 0x204, four bytes past the file.
        EXPECT_EQ(ScanDeclarePool(file.View(), kBase, allowance, FileOffset(kInfo), c.Owner, c.Head, scan), c.Expected);
        EXPECT_EQ(scan.Scanned, c.Scanned);
    }
}

TEST(DeclarePool, AnAllowanceSpentCutsTheScan) {
    Bytes file(0x200);
    EntryAllowance allowance;
    // The file holds 0x80 entries in all: 0x7E are taken already.
    ASSERT_EQ(allowance.Take(file.data.size(), 0x7E), 0x7Eu);
    DeclareScan scan;
    ASSERT_EQ(ScanDeclarePool(file.View(), kBase, allowance, FileOffset(kInfo), DeclareOwner::Module,
                              PoolHead(0, 3, kBase + 0x180), scan),
              RunError::None);
    // Three entries are asked for and two remain, so the scan is cut, yet it still returns None.
    EXPECT_TRUE(scan.Cut);
}

// --- The method and class event tables ----------------------------------------------------------

constexpr std::uint64_t kTable = 0x200;

// Builds a method table head by hand, as PoolHead does for the Declare pool.
MethodTableHead TableHead(std::uint32_t count, std::uint32_t table) {
    MethodTableHead head;
    head.Count = count;
    head.Table = ImageAddress(table);
    return head;
}

// An object at kInfo whose method table lists: its own procedure, a procedure of another object,
// 0, an address outside the image, and a descriptor at the file's very end.
Bytes MethodFile(std::uint32_t count) {
    Bytes file(0x400);
    // Written as a double word; a head read with a word width sees only the low half.
    file.DWord(kInfo + ObjectInfoLayout::MethodCount, count);
    file.DWord(kInfo + ObjectInfoLayout::MethodTableAddress, kBase + kTable);
    // The descriptor at 0x300 names kInfo as its owner; the one at 0x310 names another object, at
    // 0x180.
    file.DWord(0x300, kBase + kInfo);
    file.DWord(0x310, kBase + 0x180);
    // The last entry points two bytes before the end of the 0x400-byte file, where a four-byte
    // field cannot be read.
    const std::uint32_t entries[] = {kBase + 0x300, kBase + 0x310, 0, 0xFFFFFFFF, kBase + 0x3FE};
    for (std::size_t j = 0; j < std::size(entries); ++j) file.DWord(kTable + 4 * j, entries[j]);
    return file;
}

TEST(MethodTable, OnlyTheObjectsOwnDescriptorsAreProcedures) {
    const Bytes file = MethodFile(5);
    MethodTableHead head;
    ASSERT_EQ(ReadMethodTableHead(file.View(), FileOffset(kInfo), MethodCountWidth::DWord, head), RunError::None);
    EXPECT_EQ(head.Count, 5u);
    EntryAllowance allowance;
    ObjectRecord owner;
    MethodTable table;
    ASSERT_EQ(ReadMethodTable(file.View(), kBase, allowance, FileOffset(kInfo), head, &owner, table), RunError::None);
    ASSERT_EQ(table.Entries.size(), 5u);
    EXPECT_EQ(table.Entries[0].Descriptor, FileOffset(0x300));
    // Only the first entry points at a descriptor this object owns; the null, foreign,
    // out-of-image and cut entries all give no descriptor.
    for (std::size_t k = 1; k < 5; ++k) EXPECT_FALSE(table.Entries[k].Descriptor) << k;
    EXPECT_EQ(table.Entries[3].Address, ImageAddress(0xFFFFFFFF));
    // Slot 0 is unused: one slot per method after it. A record with more slots keeps them.
    EXPECT_EQ(owner.Procedures.size(), 6u);
    // Grows the record, so the second read shows that the procedure list is never shrunk to fit
    // the table.
    owner.Procedures.resize(9);
    ASSERT_EQ(ReadMethodTable(file.View(), kBase, allowance, FileOffset(kInfo), head, &owner, table), RunError::None);
    EXPECT_EQ(owner.Procedures.size(), 9u);
}

TEST(MethodTable, TheCountsWidthFollowsTheObjectKind) {
    // 0x00010002 reads as 2 with a word width and as 0x10002 with a double-word width, from the
    // same bytes.
    const Bytes file = MethodFile(0x00010002);
    MethodTableHead word, dword;
    ASSERT_EQ(ReadMethodTableHead(file.View(), FileOffset(kInfo), MethodCountWidth::Word, word), RunError::None);
    ASSERT_EQ(ReadMethodTableHead(file.View(), FileOffset(kInfo), MethodCountWidth::DWord, dword), RunError::None);
    EXPECT_EQ(word.Count, 2u);
    EXPECT_EQ(dword.Count, 0x10002u);
    EXPECT_EQ(word.Table, ImageAddress(kBase + kTable));
    MethodTableHead outside;
    // Four bytes before the file's end, the object info cannot hold the fields the head reads.
    EXPECT_EQ(ReadMethodTableHead(file.View(), FileOffset(0x3FC), MethodCountWidth::Word, outside),
              RunError::InternalFileError);
}

// The table and the owner stay empty in every case, even with no method, where no unused slot 0 is
// added either. Here 0x81 four-byte entries from 0x200 would end at 0x404, past the 0x400-byte
// file.
TEST(MethodTable, RefusalsComeBeforeTheTableIsRead) {
    const Bytes file = MethodFile(5);
    struct Case {
        const char* Name;
        MethodTableHead Head;
        RunError Expected;
    } const cases[] = {
        {"581 methods", TableHead(581, kBase + kTable), RunError::TooManyProcedures},
        {"no method", TableHead(0, 0), RunError::None},
        {"table below the image", TableHead(1, 0x10), RunError::InternalFileError},
        {"table past the file", TableHead(0x81, kBase + kTable), RunError::InternalFileError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EntryAllowance allowance;
        ObjectRecord owner;
        MethodTable table;
        EXPECT_EQ(ReadMethodTable(file.View(), kBase, allowance, FileOffset(kInfo), c.Head, &owner, table), c.Expected);
        EXPECT_TRUE(table.Entries.empty());
        EXPECT_TRUE(owner.Procedures.empty());
    }
}

TEST(MethodTable, AnAllowanceSpentListsFewerEntries) {
    const Bytes file = MethodFile(5);
    EntryAllowance allowance;
    // 0x400 bytes give 0x100 entries in all; after 0xFE are taken, two remain.
    ASSERT_EQ(allowance.Take(file.data.size(), 0xFE), 0xFEu);
    MethodTable table;
    // A null owner is passed, so there is no procedure list to size.
    ASSERT_EQ(
        ReadMethodTable(file.View(), kBase, allowance, FileOffset(kInfo), TableHead(5, kBase + kTable), nullptr, table),
        RunError::None);
    // Five entries are asked for and two are granted, so two are listed and the read still returns
    // None.
    EXPECT_EQ(table.Entries.size(), 2u);
}

// A class at kInfo with two methods and one event; its three class event stubs lie past the event
// table and point at descriptors the class owns.
Bytes ClassFile(std::uint16_t classEventCount) {
    Bytes file(0x500);
    constexpr std::uint64_t events = 0x280;
    // A word count of 2: the class event count is looked for right after this two-entry method
    // table.
    file.Word(kInfo + ObjectInfoLayout::MethodCount, 2);
    file.DWord(kInfo + ObjectInfoLayout::MethodTableAddress, kBase + kTable);
    file.Word(kInfo + ObjectInfoLayout::EventCount, 1);
    file.DWord(kInfo + ObjectInfoLayout::EventTableAddress, kBase + events);
    file.Word(kTable + 2 * MethodTableLayout::EntrySize + MethodTableLayout::ClassEventCountAfterEnd, classEventCount);
    // The class event stubs begin past the one-entry event table.
    const std::uint64_t stubs = events + EventTableLayout::EntrySize + EventTableLayout::ClassEventsAfterEnd;
    // Stubs at 0x400, 0x420 and 0x440 point at descriptors 0x300, 0x310 and 0x320, and each
    // descriptor names kInfo as its owner.
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t stub = 0x400 + 0x20 * i;
        const std::uint32_t descriptor = 0x300 + 0x10 * i;
        file.DWord(stubs + 4 * i, kBase + stub);
        file.DWord(stub + EventStubLayout::DescriptorAddress, kBase + descriptor);
        file.DWord(descriptor + ProcedureDescriptorLayout::OwnerInfoAddress, kBase + kInfo);
    }
    return file;
}

TEST(ClassEvents, TheStubsPastTheEventTableNameInitializeTerminateAndGetDataMember) {
    struct Case {
        std::uint16_t Count;
        std::uint64_t GetDataMember;
    } const cases[] = {{3, 0x320}, {2, 0}, {7, 0x320}};
    // A count of 2 leaves GetDataMember at 0; a count of 7 still finds only these three stubs, so
    // it gives the same result as 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        const Bytes file = ClassFile(c.Count);
        ClassEventInfo events;
        ASSERT_EQ(ReadClassEvents(file.View(), kBase, FileOffset(kInfo), events), RunError::None);
        EXPECT_EQ(events.InitializeDescriptor, 0x300u);
        EXPECT_EQ(events.TerminateDescriptor, 0x310u);
        EXPECT_EQ(events.GetDataMemberDescriptor, c.GetDataMember);
    }
}

TEST(ClassEvents, AnUnreadableCountCostsOnlyTheFirstEvent) {
    // The method table lies below the image: its count cannot be read. The failed read spoils the
    // next owner check only; the other two events are found.
    Bytes file = ClassFile(3);
    // 0x10 lies below the image base, so the class event count cannot be read.
    file.DWord(kInfo + ObjectInfoLayout::MethodTableAddress, 0x10);
    ClassEventInfo events;
    ASSERT_EQ(ReadClassEvents(file.View(), kBase, FileOffset(kInfo), events), RunError::None);
    EXPECT_EQ(events.InitializeDescriptor, 0u);
    EXPECT_EQ(events.TerminateDescriptor, 0x310u);
    EXPECT_EQ(events.GetDataMemberDescriptor, 0x320u);

    // A stub of another class names nothing.
    Bytes foreign = ClassFile(3);
    // The descriptor behind the second stub now names the object at 0x180, so Terminate comes out
    // as 0 while Initialize stays 0x300.
    foreign.DWord(0x310 + ProcedureDescriptorLayout::OwnerInfoAddress, kBase + 0x180);
    ASSERT_EQ(ReadClassEvents(foreign.View(), kBase, FileOffset(kInfo), events), RunError::None);
    EXPECT_EQ(events.InitializeDescriptor, 0x300u);
    EXPECT_EQ(events.TerminateDescriptor, 0u);
}

}  // namespace
