/*
 * Walks the nested control blocks of form data. DispatchControl reads one block header (length
 * dword, index byte, optional array Index, a word, name and kind byte) and records a ControlEntry.
 * It then passes over an external control by its length, or hands the control to
 * ReadControlStream. WalkControlTree loops on the marker left in LastReadValue, a signature byte
 * times 256 plus 255. It chooses a form-level or menu-level step from the nesting text stored for
 * the current depth, and stops at the form-end marker. The two functions share FormState: the
 * depth, the per-depth kinds and controls, and the offsets that the sink's events report.
 */
#include "formdata/ControlTreeWalk.h"

#include "formdata/BlockLength.h"
#include "formdata/ControlKindTable.h"
#include "formdata/PropertyStreamReader.h"

namespace redere6 {

namespace {

// The byte that ends a property stream and forms the low byte of every marker.
constexpr std::uint8_t kEndCode = 255;
// The nesting text of a Menu entry in the kind table; the walk compares against it to tell a menu
// level.
constexpr std::string_view kMenuLevel = "FORM MENU";

// Each marker is its signature byte times 256 plus 255. For example, signature 3 gives 3 x 256 +
// 255 = 0x3FF, the sibling marker.
enum Marker : int {
    kChildren = 0x1FF,
    kChildrenEnd = 0x2FF,
    kSibling = 0x3FF,
    kFormEnd = 0x4FF,
    kMenus = 0x5FF,
};

// Reads the further signature byte behind a closing marker: the next marker.
bool ReadNextMarker(Cursor& at, FormState& state) {
    // After a level closes, the signature byte that follows gives the next marker, and the loop
    // acts on it in its next pass.
    const std::uint8_t signature = at.ReadByte();
    if (!at.Ok()) return false;
    state.LastReadValue = signature * 256.0 + kEndCode;
    // This counts one more byte in the marker run that the next MarkerMet reports.
    ++state.BlockMarkerLength;
    return true;
}

// One level deeper, then the control block that opens it.
RunError Deeper(Cursor& at, FormState& state, FormDataSink& sink) {
    // The depth is raised before the limit test. A failure returns TooManyControls, which ends the
    // walk, so the raised depth is not read again there.
    if (++state.NestingDepth > FormState::kMaxDepth) return RunError::TooManyControls;
    return DispatchControl(at, state, sink);
}

// Passes over a control's data by its block length: the block's last byte must be the 255 that
// ends its stream, the signature byte follows. `bad` when the block leaves the file or does not
// end so.
RunError SkipBlock(Cursor& at, FormState& state, RunError bad) {
    // Bit 31 is masked off, so an array member's length counts bytes the same way. For example, a
    // block at 0x100 with length 0x20 must have 255 at 0x11F, with its signature byte at 0x120.
    const std::uint32_t bytes = BlockBytes(state.ControlBlockLength);
    // A block never ends inside its own header: each block moves the walk forward.
    if (bytes == 0) return bad;
    const FileOffset last = state.ControlBlockOffset + (bytes - 1);
    // If the block's last byte lies before the cursor, the stream read past the block, and the
    // block is rejected instead of seeking backwards.
    if (last < at.Offset()) return bad;
    at.Seek(last);
    const std::uint8_t end = at.ReadByte();
    // PropertyOffset lands just after the 255, so WalkControlTree's PropertyOffset - 1 points at
    // the marker's low byte.
    state.PropertyOffset = at.Offset();
    const std::uint8_t signature = at.ReadByte();
    // Both reads happen before the test, so a read past the end of the file and a wrong end byte
    // both give `bad`.
    if (!at.Ok() || end != kEndCode) return bad;
    state.LastReadValue = signature * 256.0 + kEndCode;
    state.BlockMarkerPresent = true;
    state.BlockMarkerLength = 1;
    return RunError::None;
}

RunError ReadExternalControl(Cursor& at, std::string_view name, FormState& state, FormDataSink& sink) {
    // These give 210 x 100 + 99 = 21099 for a badly ended block and 21093 for a failed read of the
    // class name.
    const RunError bad = RunErrorOf(kExternalControlPlace * 100 + kExternalBlockEndReason);
    // The header's offset is kept before PropertyOffset moves on to the offset where the
    // class-name data starts.
    const FileOffset headerOffset = state.PropertyOffset;
    state.PropertyOffset = at.Offset();
    // This word is read and discarded, as before the name in DispatchControl.
    at.ReadWord();
    const std::string className = at.ReadName();
    if (!at.Ok()) return RunErrorOf(kExternalControlPlace * 100 + kRunTimeFailureReason);
    state.Controls.back().ClassName = className;
    const ExternalControl control{className,
                                  name,
                                  state.NestingDepth,
                                  headerOffset,
                                  state.PropertyOffset,
                                  at.Offset(),
                                  state.HeaderIndexPending,
                                  state.ControlArrayIndex,
                                  state.ControlArrayIndexOffset};
    // The sink can stop the walk with its own error before the block is skipped.
    if (const RunError read = sink.ExternalControlRead(control); read != RunError::None) return read;
    const RunError skipped = SkipBlock(at, state, bad);
    // The pending Index is cleared whether or not the skip succeeded.
    state.HeaderIndexPending = false;
    return skipped;
}

RunError WalkFormLevel(Cursor& at, FormState& state, FormDataSink& sink, int marker, bool& done) {
    const int depth = state.NestingDepth;
    switch (marker) {
        // The control that opened the current level is marked as a container. Depth 1 is the form
        // and is not marked, and the size test guards against an index that no longer points into
        // Controls.
        case kChildren:
            if (depth > 1 && state.LevelControls[static_cast<std::size_t>(depth)] < state.Controls.size())
                state.Controls[state.LevelControls[static_cast<std::size_t>(depth)]].HoldsControls = true;
            return Deeper(at, state, sink);
        // The menus marker goes one level deeper without marking a container.
        case kMenus: return Deeper(at, state, sink);
        case kChildrenEnd:
            // The form level itself is never closed by a marker.
            if (depth <= 1) return RunError::BadFormMarker;
            // Children-end closes the current level, steps back up one depth, and then reads the
            // marker that follows it.
            sink.BlockClosed(depth, state.NestingKinds[static_cast<std::size_t>(depth)]);
            --state.NestingDepth;
            return ReadNextMarker(at, state) ? RunError::None : RunError::BadFormMarker;
        case kSibling:
            if (depth <= 1) return RunError::BadFormMarker;
            // A sibling closes the current block but keeps the depth, so the next control is read
            // at the same level.
            sink.BlockClosed(depth, state.NestingKinds[static_cast<std::size_t>(depth)]);
            return DispatchControl(at, state, sink);
        case kFormEnd: done = true; return RunError::None;
        default: return RunError::BadFormMarker;
    }
}

RunError WalkMenuLevel(Cursor& at, FormState& state, FormDataSink& sink, int marker, bool& done) {
    switch (marker) {
        case kChildrenEnd:
            // In a menu the markers mean something else. A children-end after an item whose
            // IndentNext was set opens a submenu; otherwise it closes the item and reads the next
            // item at the same depth.
            if (state.MenuIndentNext) return Deeper(at, state, sink);
            sink.MenuItemClosed(state.NestingDepth);
            return DispatchControl(at, state, sink);
        case kSibling:
            // A sibling marker in a menu closes the item and steps back up one level.
            sink.MenuItemClosed(state.NestingDepth);
            --state.NestingDepth;
            return ReadNextMarker(at, state) ? RunError::None : RunError::BadMenuMarker;
        case kFormEnd:
            sink.FormEndedInMenu();
            done = true;
            return RunError::None;
        default: return RunError::BadMenuMarker;
    }
}

}  // namespace

RunError WalkControlTree(Cursor& at, FormState& state, FormDataSink& sink) {
    for (bool done = false; !done;) {
        // LastReadValue holds a double, so it is truncated to compare against the marker
        // constants.
        const int marker = static_cast<int>(state.LastReadValue);
        // Whether the walk is in a menu depends only on the nesting text of the kind last
        // dispatched at the current depth.
        const bool inMenu = state.NestingKinds[static_cast<std::size_t>(state.NestingDepth)] == kMenuLevel;
        // The marker's 255 is the byte before the offset the last stream or block left.
        sink.MarkerMet({FileOffset(state.PropertyOffset.Value() - 1), marker, inMenu, state.BlockMarkerLength,
                        state.BlockMarkerPresent});
        // The flag is cleared after each report, so MarkerMet sees it as set only for the marker
        // directly after a SkipBlock.
        state.BlockMarkerPresent = false;
        const RunError step =
            inMenu ? WalkMenuLevel(at, state, sink, marker, done) : WalkFormLevel(at, state, sink, marker, done);
        if (step != RunError::None) return step;
    }
    return RunError::None;
}

RunError DispatchControl(Cursor& at, FormState& state, FormDataSink& sink) {
    state.ControlBlockOffset = at.Offset();
    // The raw length, with bit 31 kept, is stored so that SkipBlock and the external-control
    // record can use it later.
    state.ControlBlockLength = at.ReadDWord();
    state.LastReadValue = state.ControlBlockLength;
    state.HeaderIndexPending = IsArrayMember(state.ControlBlockLength);
    state.ControlIndexByte = at.ReadByte();
    state.PropertyOffset = at.Offset();
    // Only array members carry a word Index after the index byte, so PropertyOffset records where
    // that Index starts.
    if (state.HeaderIndexPending) {
        state.ControlArrayIndexOffset = at.Offset();
        state.ControlArrayIndex = at.ReadWord();
    }
    // The entry limit is tested only after the header bytes have been read.
    if (state.Controls.size() >= FormState::kMaxEntries) {
        at.Forgive();
        return RunError::TooManyControls;
    }
    // This word is read and discarded before the name.
    at.ReadWord();
    const std::string name = at.ReadName();
    const std::uint8_t kindByte = at.ReadByte();
    // Any failed read in the header is reported as UnknownControlKind.
    if (!at.Ok()) return RunError::UnknownControlKind;
    state.LastReadValue = kindByte;
    sink.ControlHeaderRead(
        {state.ControlBlockOffset, name, state.ControlIndexByte, kindByte, state.HeaderIndexPending});
    state.BlockMarkerPresent = false;
    // A control-array member is indexed whether or not its stream repeats the Index.
    state.Controls.push_back(ControlEntry{name, {}, kindByte, state.HeaderIndexPending, {}, {}});
    const ControlKindInfo* kind = ControlKindOf(kindByte);
    if (kind == nullptr) return RunError::UnknownControlKind;
    const int depth = state.NestingDepth;
    // The depth's control, kind text and scale are recorded here. The children marker reads the
    // control, and WalkControlTree's menu test reads the kind text.
    state.LevelControls[static_cast<std::size_t>(depth)] = state.Controls.size() - 1;
    state.NestingKinds[static_cast<std::size_t>(depth)] = kind->NestingText;
    state.Scales[static_cast<std::size_t>(depth)] = ContainerScale{};
    state.Controls.back().KindText = kind->NestingText;
    // An external control is recorded and skipped by its length; it gets no ControlBegun and no
    // stream read.
    if (kind->Kind == ControlKind::External) return ReadExternalControl(at, name, state, sink);

    sink.ControlBegun(kind->Kind, name, depth);
    return ReadControlStream(at, *kind, name, depth, state, sink);
}

}  // namespace redere6
