/*
 * Turns the form-data walk's callbacks into run output: banners and Object Details lines, the
 * form's source file with nested Begin and End lines, script items placed at image addresses (file
 * offset plus ImageBase), and the externals and library lists. Begin and End lines stay balanced
 * through ctx_.Form.WrittenDepth: BeginBlock raises it only when the opening line fits and its
 * parent block was written, EndBlock lowers it, and CloseOpenBlocks unwinds what is left once the
 * walk ends. Each property is shown, annotated in the script and formatted into a pending line;
 * StreamEnded then writes those lines for the form or control.
 */
#include "target/run/ShownFormData.h"

#include <algorithm>

#include "formdata/BlockLength.h"
#include "formdata/ControlKindTable.h"
#include "formdata/FormKindTable.h"
#include "idc/AnnotationRegistry.h"
#include "idc/FormStructureItems.h"
#include "idc/PropertyAnnotator.h"
#include "platform/store/FileStore.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/PropertyLines.h"
#include "sourcefiles/VbNames.h"
#include "target/output/PictureExport.h"
#include "target/output/PropertyDisplay.h"
#include "target/output/Report.h"
#include "target/output/ShowParse.h"
#include "target/run/ControlContainers.h"
#include "target/run/LibraryExchange.h"
#include "target/run/StepStatus.h"

namespace redere6 {

namespace {

const std::string kRule(58, '=');
// The id a kind shows its Name under.
constexpr std::uint8_t kNameId = 255;

// The blanks before a line of a block open at `depth`: none at form level.
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth > 1 ? 4 * depth - 4 : 0), ' '); }

// Chooses the form's or the control's line kind by where the stream stands; when it is empty,
// callers skip all line work for that place.
std::optional<LineKind> LinesOf(const StreamPlace& place) {
    return place.FormLevel ? LineKindOf(place.Form) : LineKindOf(place.Control);
}

// Builds a new string from two views, since std::string_view offers no operator+.
std::string Joined(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

}  // namespace

// The caption always names the form, but the source file, startup-form mark, cleared lines and
// kind suffix come only for a kind FormKindOf knows; for a form named Form1 the caption reads
// "Module Details [Form1] (" plus the kind's ShownText plus ")".
void ShownFormData::FormBegun(const FormBegin& form) {
    AddObjectDetails(ctx_, {" ", kRule, "----------Begin FORM----------"});
    if (ctx_.Options().ShowOffsets) AddObjectDetails(ctx_, {OffsetText(form.Position)});
    std::string caption = "Module Details [" + form.Name + "]";
    if (const FormKindInfo* kind = FormKindOf(static_cast<std::uint8_t>(form.Kind))) {
        const std::string guid = form.Kind == FormKind::Designer
                                     ? basKoruCompositeFiles::DesignerClassGuid(form.DesignerClass)
                                     : std::string();
        basKoruCompositeFiles::BeginFormFile(ctx_, form.Name, ctx_.Model.CodePage, static_cast<int>(form.Kind), guid);
        // Runs after BeginFormFile, so CurrentSourceList is the file just opened for this form.
        if (form.Position == ctx_.Model.Map.StartupFormPosition)
            ShowStartupForm(ctx_.Out, ctx_.Out.CurrentSourceList().VbName);
        if (const auto lines = LineKindOf(form.Kind)) ClearLines(ctx_, *lines);
        caption += Joined(" (", kind->ShownText) + ")";
    }
    ctx_.Out.ObjectDetailsCaption = caption;
    // The block start is placed at the image address of the byte before form.Position.
    WriteFormBlockStart(Script(), {form.Name, static_cast<std::uint8_t>(form.Kind),
                                   Image(FileOffset(form.Position - 1)), Image(form.NameLengthOffset)});
}

// The pool skips a library it already lists, but DesignerClasses takes every call, repeats
// included.
void ShownFormData::DesignerLibrary(std::string_view library, FileOffset offset) {
    AddObjectDetails(ctx_, {OneLine(Joined("Library: ", library))});
    AddOffsetLine(ctx_, offset.Position1());
    AddToExternalsPool(library);
    ctx_.ExtLibrary.DesignerClasses.emplace_back(library);
}

void ShownFormData::MarkerMet(const BlockMarkerMet& marker) {
    WriteBlockMarker(Script(), {Image(marker.EndByte), marker.Code, marker.InMenu, marker.Length, marker.Unnamed});
}

void ShownFormData::ControlHeaderRead(const ControlBlockHeader& header) {
    WriteControlHeader(Script(),
                       {Image(header.Offset), header.Name, header.IdByte, header.KindByte, header.ArrayMember});
}

// A kind with no table entry writes no Begin line and leaves WrittenDepth as it was.
void ShownFormData::ControlBegun(ControlKind kind, std::string_view name, int depth) {
    const ControlKindInfo* info = ControlKindOf(static_cast<std::uint8_t>(kind));
    if (info == nullptr) return;
    BeginBlock(depth, Joined(Joined("Begin ", info->SourceClass), " " + VbIdentifier(name, ctx_.Model.CodePage)));
    if (const auto lines = LineKindOf(kind)) ClearLines(ctx_, *lines);
    AddObjectDetails(ctx_, {" ", std::string(info->Banner)});
}

// Order matters: the Begin line goes in before the record whose CompositeIndex is taken, and the
// index line after it, so the index sits inside the control's block.
RunError ShownFormData::ExternalControlRead(const ExternalControl& control) {
    const ControlKindInfo* info = ControlKindOf(static_cast<std::uint8_t>(ControlKind::External));
    WriteLibraryName(Script(), ctx_.Form.FormRecord.Text("Name"), control.ClassName,
                     control.Indexed ? std::optional<std::uint16_t>(control.Index) : std::nullopt,
                     Image(control.ClassNameOffset));
    AddObjectDetails(ctx_, {" ", std::string(info->Banner), OneLine(Joined("Name: ", control.Name))});
    AddOffsetLine(ctx_, control.HeaderOffset.Position1());
    AddObjectDetails(ctx_, {OneLine(Joined("Library: ", control.ClassName))});
    const int codePage = ctx_.Model.CodePage;
    BeginBlock(control.Depth,
               "Begin " + VbClassName(control.ClassName, codePage) + " " + VbIdentifier(control.Name, codePage));
    ctx_.ExtLibrary.ExternalControls.push_back(
        {std::string(control.ClassName), std::string(control.Name), {}, {}, ctx_.Out.CompositeIndex, false});
    AddOffsetLine(ctx_, control.ClassNameOffset.Position1());
    // The array index line is added straight after the Begin line and selected, as a property of
    // that block.
    if (control.Indexed) {
        AddObjectDetails(ctx_, {"Index: " + std::to_string(control.Index)});
        AddOffsetLine(ctx_, control.IndexOffset.Position1());
        OutputList& source = ctx_.Out.CurrentSourceList().Lines;
        source.Add(ArrayIndexLine(control.Depth, control.Index));
        source.SelectLast();
    }
    AddToExternalsPool(control.ClassName);
    ExchangeWithLibrary(ctx_, control);
    return Yield();
}

RunError ShownFormData::NameShown(StreamPlace& place) {
    return ShowProperty(ctx_, place, kNameId, NameKindText(place));
}

RunError ShownFormData::PropertyRead(StreamPlace& place, const PropertyItem& item) {
    // A property the display cannot show is still formatted; the stream ends after it.
    const RunError shown = ShowProperty(ctx_, place, item.Id, item.ShownKind);
    // Annotation and line formatting run whatever ShowProperty returned; only its status is passed
    // back.
    AnnotateProperty(place, item);
    if (const auto lines = LinesOf(place)) FormatLine(ctx_, *lines, item.Id, place.Record, place.Depth);
    return shown;
}

// True unless the export reports the picture as lying outside the target file.
bool ShownFormData::PictureRead(StreamPlace& place, const PictureProperty& property, const PictureValue& picture) {
    return !ExportPicture(ctx_, ctx_.Target.View(), picture,
                          OwnerOf(place, ctx_.Form.FormRecord.Text("Name"), property))
                .OutsideFile;
}

std::string ShownFormData::CompanionEntryRead(StreamPlace&, FileOffset start, std::uint64_t size) {
    const TargetView& file = ctx_.Target.View();
    // A range the target does not hold gives an empty name and adds no companion entry.
    if (!file.Holds(start, size)) return {};
    // The target's bytes stay in memory until the run has saved its files: the entry is kept where it lies.
    return ctx_.Companions.AddInPlace(file.Slice(start, size).Bytes());
}

std::string ShownFormData::ObjectDataRead(StreamPlace& place, const ObjectData& object) {
    const PictureOwner owner{ctx_.Form.FormRecord.Text("Name"), place.OwnerName, {}, place.Record.Integer("Index")};
    return ExportObjectData(ctx_, ctx_.Target.View(), object, owner);
}

// In verbose mode a failed full-property display is recorded only when no status is pending, and
// the line steps below still run.
void ShownFormData::StreamEnded(StreamPlace& place) {
    if (ctx_.Options().Verbose) FailKeepingPending(ctx_, ShowAllProperties(ctx_, place));
    if (const auto lines = LinesOf(place)) {
        if (!place.FormLevel) KeepArrayIndex(ctx_, *lines, place.Record, place.Depth);
        MoveTextToCompanion(ctx_, *lines, place.Record, place.Depth);
        if (place.FormLevel) KeepNoneIcon(ctx_, *lines, place.Record, place.Depth);
        // Only a form-level stream notes the control-container place that WriteLines reports.
        if (const auto later = WriteLines(ctx_, *lines, place.Depth); later && place.FormLevel)
            NoteControlContainerPlace(ctx_, *later);
    }
}

void ShownFormData::BlockClosed(int depth, std::string_view nestingText) {
    AddObjectDetails(ctx_, {"----------End " + std::string(nestingText) + "---------"});
    EndBlock(depth);
}

void ShownFormData::MenuItemClosed(int depth) {
    AddObjectDetails(ctx_, {"---------END FORM MENU---------"});
    EndBlock(depth);
}

void ShownFormData::FormEndedInMenu() { AddObjectDetails(ctx_, {" ", "---------END FORM---------"}); }

// An ErrorStatus of zero after the yield means the run goes on; any other number becomes its
// RunError.
RunError ShownFormData::Yield() {
    ctx_.Yield();
    return ctx_.ErrorStatus == 0 ? RunError::None : RunErrorOf(static_cast<int>(ctx_.ErrorStatus));
}

ScriptLines ShownFormData::Script() const { return ScriptLines(ctx_.Script.get(), ctx_.Options().IDCOption); }

// Does nothing when no script is being written or the kind has no annotation table; the owner
// carries the array index only when the control block length marks an array member.
void ShownFormData::AnnotateProperty(const StreamPlace& place, const PropertyItem& item) const {
    const ScriptLines script = Script();
    if (!script.Written()) return;
    const AnnotationTable* table = place.FormLevel ? AnnotationsOf(place.Form) : AnnotationsOf(place.Control);
    if (table == nullptr) return;
    const FormState& form = ctx_.Form;
    const ItemOwner owner{
        form.FormRecord.Text("Name"), place.OwnerName,
        IsArrayMember(form.ControlBlockLength) ? std::optional<std::uint16_t>(form.ControlArrayIndex) : std::nullopt};
    redere6::AnnotateProperty(script, *table, owner, {item.Id, Image(place.PropertyOffset), item.Size, item.ValueText});
}

// A linear search keeps each name once; a new name is selected after it is added.
void ShownFormData::AddToExternalsPool(std::string_view name) {
    SortedOutputList& pool = ctx_.Out.ExternalsPool;
    const std::vector<std::string>& listed = pool.Lines();
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) return;
    pool.Add(std::string(name));
    pool.SelectLast();
}

void ShownFormData::BeginBlock(int depth, std::string_view text) {
    SourceList& list = ctx_.Out.CurrentSourceList();
    OutputList& source = list.Lines;
    // The End to come is paid with the Begin: a block begun is always closed.
    if (source.AddOpening(OneLine(Indent(depth) + std::string(text)), Indent(depth).size() + 3) &&
        ctx_.Form.WrittenDepth == depth - 1) {
        ctx_.Form.WrittenDepth = depth;
        list.Opened({Indent(depth) + "End"});
    }
    source.SelectLast();
}

// Stops at depth 1, so the form-level block is left for the caller to close.
void ShownFormData::CloseOpenBlocks() {
    while (ctx_.Form.WrittenDepth > 1) EndBlock(ctx_.Form.WrittenDepth);
}

// A depth above WrittenDepth belongs to a block whose Begin was not written, so no End is added;
// otherwise one End line goes in at that depth's indent, and Closed pairs with the Opened call
// made in BeginBlock.
void ShownFormData::EndBlock(int depth) {
    if (depth > ctx_.Form.WrittenDepth) return;
    ctx_.Form.WrittenDepth = depth - 1;
    SourceList& list = ctx_.Out.CurrentSourceList();
    list.Lines.AddStructure(Indent(depth) + "End");
    list.Lines.SelectLast();
    list.Closed();
}

}  // namespace redere6
