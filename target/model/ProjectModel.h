#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CodePage.h"
#include "target/model/PeStructures.h"

namespace redere6 {

// What the target's procedures are compiled to, once its project information is read.
enum class CodeKind { Unknown, PseudoCode, NativeCode };

// Positions found in the target.
struct TargetMap {
    std::int16_t StartMarker = 0;
    std::uint32_t CoffHeaderOffset = 0;
    std::uint32_t OptionalHeaderOffset = 0;
    std::uint32_t SectionTableOffset = 0;
    std::uint32_t EntryPoint = 0;
    std::uint32_t VBHeaderAddress = 0;
    std::uint32_t VBHeaderOffset = 0;
    std::uint32_t ResourceOffset = 0;
    std::uint32_t VBHeaderOffsetCopy = 0;
    std::uint32_t ObjectArrayOffset = 0;
    std::uint32_t VersionResourceRva = 0;
    std::uint32_t VersionResourceOffset = 0;
    std::uint32_t VersionResourceSize = 0;
    std::uint16_t ObjectCount = 0;
    std::string StartupModuleText;
    std::uint32_t StartupKind = 0;
    // The start-up object the project file names: a form's name, or "Sub Main".
    std::optional<std::string> StartupName;
    // The 1-based position of the start-up form's form data; 0 without a start-up form.
    std::uint32_t StartupFormPosition = 0;
    std::uint32_t GuiTableStart = 0;
    CodeKind Code = CodeKind::Unknown;
    std::uint32_t ProjectInfoPosition = 0;  // 1-based
    std::uint32_t NativeCodeAddress = 0;
    std::uint32_t NativeCodeOffset = 0;
    std::uint16_t ExternalCount = 0;
    std::uint32_t FirstDescriptorPointer = 0;
};

// The fifteen project and version texts.
struct ProjectStrings {
    std::string Comments, CompanyName, FileDescription, LegalCopyright, LegalTrademarks, ProjectName;
    std::string FileVersion, ProductVersion, InternalName, OriginalFilename, AppTitle, HelpFile;
    std::string ProductName, ProjectDescription, ExeName;
};

// The String entries of the version resource as the target stores them (UTF-16), and the
// language its translation names.
struct VersionTexts {
    std::vector<std::pair<std::string, std::u16string>> Entries;  // key, value
    bool HasTranslation = false;
    std::uint16_t TranslationLanguage = 0;
};

// The 104-byte header behind "VB5!".
struct VBHeader {
    std::string Signature;
    std::uint16_t RuntimeBuild = 0;
    std::string LanguageDll;
    std::array<std::uint16_t, 7> SecondLanguageDll{};
    std::uint16_t RuntimeRevision = 0;
    std::array<std::uint16_t, 2> Lcid{}, SecondLcid{};
    std::uint32_t SubMainAddress = 0;
    std::uint32_t ProjectInfoAddress = 0;  // between ReadProjectInfo and ReadVBHeader: 1-based ProjectInfo position
    std::uint32_t MdlIntCtls = 0, MdlIntCtls2 = 0, ThreadFlags = 0, ThreadCount = 0;
    std::uint16_t FormCount = 0, ExternalComponentCount = 0;
    std::uint32_t ThunkCount = 0, GuiTableAddress = 0, ExternalTableAddress = 0, ComRegisterDataAddress = 0;
    std::uint32_t ExeNameOffset = 0, TitleOffset = 0, HelpFileOffset = 0, ProjectNameOffset = 0;
};

inline constexpr int kMaxMethods = 580;

struct ProcedureSlot {
    double CodeOffset = 0;  // -1 when its code is inconsistent
    std::string Name;
    std::string Scope;  // "Public", "Private" or empty
};

struct ObjectRecord {
    std::string Name;
    std::uint32_t TypeFlags = 0;
    // File offset of its ObjectInfo: tells apart two objects of one name.
    std::uint32_t InfoOffset = 0;
    // Slot k belongs to method k (slot 0 unused); as many slots as the object has methods.
    std::vector<ProcedureSlot> Procedures;
};

// Canonical object types.
namespace ObjectType {
inline constexpr std::uint32_t Form = 0x18083;
inline constexpr std::uint32_t PropertyPage = 0x158003;
inline constexpr std::uint32_t UserControl = 0x1DA003;
inline constexpr std::uint32_t UserDocument = 0x158803;
inline constexpr std::uint32_t ClassModule = 0x118003;
inline constexpr std::uint32_t StandardModule = 0x18001;
inline constexpr std::uint32_t DataReport = 0x1018083;
inline constexpr std::uint32_t DataEnvironment = 0x3018083;
inline constexpr std::uint32_t DHTMLPage = 0x1118803;
}  // namespace ObjectType

// A form-kind object or a module of the object table.
struct ObjectEntry {
    std::string Name;
    std::uint32_t InfoOffset = 0;  // the file offset of its ObjectInfo
    std::uint32_t TypeFlags = 0;   // its canonical type
};

// One entry of the GUI table: where its form data begins (1-based), the form's name and kind.
struct FormDataEntry {
    std::uint32_t Position = 0;
    std::string Name;
    std::uint32_t Kind = 0;
};

// An external component of the table the VB header points to: its file and the library class
// that the form data names an external control by. An empty file names a control class of the
// project itself.
struct ExternalComponent {
    std::string OcxFile;
    std::string ClassName;
};

struct ExternalRecord {
    std::uint32_t Kind = 0;    // 7 declared routine, 6 another external, 0 any other
    std::uint32_t Offset = 0;  // the entry's data address minus ImageBase
};

// What chose the run's code page: the option (or REDERE6_CODEPAGE), the VB header's language, the
// version resource's language, the version texts, the target's own text bytes, or nothing (1252).
enum class CodePageSource { Default, Option, VbHeaderLanguage, VersionLanguage, VersionTexts, TextBytes };

// Everything one run learns of the target; cleared at the start of each run.
struct ProjectModel {
    PeModel Pe;
    TargetMap Map;
    ProjectStrings Strings;
    VersionTexts Version;
    // The target's code page: its texts stored as bytes are in it, its UTF-16 texts converted to it.
    int CodePage = kDefaultCodePage;
    CodePageSource CodePageChosenBy = CodePageSource::Default;
    // Why the code page was not guessed from the target's text bytes when it had to be (the charset
    // detector could not be loaded); empty otherwise.
    std::string CodePageGuessFailure;
    VBHeader Header;
    std::uint32_t ImageBase = 0;
    std::uint16_t ProjectType = 0;
    std::string TargetLibraryName;
    double SubMainDescriptor = 0;

    std::vector<ObjectRecord> ObjectRecords;  // 0-based here: the object numbered i from 1 is index i-1
    // The 0-based indexes of the object records of each name in lower case (VB names are
    // case-blind), in table order.
    std::unordered_map<std::string, std::vector<std::size_t>> RecordsByName;
    // The form-kind objects and the modules, each in table order.
    std::vector<ObjectEntry> Forms;
    std::vector<ObjectEntry> Modules;

    // The GUI table's entries, in table order.
    std::vector<FormDataEntry> FormData;

    std::vector<ExternalRecord> ExternalRecords;
    // The external component table, in table order, as far as it could be read.
    std::vector<ExternalComponent> Components;

    std::size_t FormCount() const { return Forms.size(); }
    std::size_t ModuleCount() const { return Modules.size(); }
};

}  // namespace redere6
