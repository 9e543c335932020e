/*
 * Keeps a fixed table of component files, each with a type-library GUID and version, hands it out
 * whole as a read-only span, and finds one row by file name. Every field is a string_view over a
 * string literal, so the array, the span and any row returned by value stay valid for the whole
 * run. The file names are unique, so a lookup by file finds at most one row. SHDOCVW.DLL and
 * IEFRAME.DLL carry the same GUID and version, so a search by GUID would match two rows.
 */
#include "sourcefiles/KnownComponents.h"

#include <algorithm>
#include <array>

namespace redere6 {

namespace {

// The GUIDs as the IDE's own table spells them, the lower-case "d2" included.
constexpr std::array kKnownComponents{
    KnownComponent{"COMCTL32.OCX", "6B7E6392-850A-101B-AFC0-4210102A8DA7", "1.3"},
    KnownComponent{"AGENTCTL.DLL", "F5BE8BC2-7DE6-11D0-91FE-00C04FD701A5", "2.0"},
    KnownComponent{"MSDATREP.OCX", "5C8CED40-8909-11D0-9483-00A0C91110ED", "1.0"},
    KnownComponent{"MSRDC20.OCX", "F6125AB1-8AB1-11CE-A77F-08002B2F4E98", "2.0"},
    KnownComponent{"TABCTL32.OCX", "BDC217C8-ED16-11CD-956C-0000C04E4C0A", "1.1"},
    KnownComponent{"MSFLXGRD.OCX", "5E9E78A0-531B-11CF-91F6-C2863C385E30", "1.0"},
    KnownComponent{"COMDLG32.OCX", "F9043C88-F6F2-101A-A3C9-08002B2F49FB", "1.2"},
    KnownComponent{"MSCOMCTL.OCX", "831FDD16-0C5C-11d2-A9FC-0000F8754DA1", "2.0"},
    KnownComponent{"MSCOMCT2.OCX", "86CF1D34-0C5F-11d2-A9FC-0000F8754DA1", "2.0"},
    KnownComponent{"MSINET.OCX", "48E59290-9880-11CF-9754-00AA00C00908", "1.0"},
    KnownComponent{"RICHTX32.OCX", "3B7C8863-D78F-101B-B9B5-04021C009402", "1.2"},
    KnownComponent{"MSCHRT20.OCX", "65E121D4-0C60-11d2-A9FC-0000F8754DA1", "2.0"},
    KnownComponent{"MSWINSCK.OCX", "248DD890-BB45-11CF-9ABC-0080C7E7B78D", "1.0"},
    KnownComponent{"MSMAPI32.OCX", "20C62CAE-15DA-101B-B9A8-444553540000", "1.1"},
    KnownComponent{"MCI32.OCX", "C1A8AF28-1257-101B-8FB0-0020AF039CA3", "1.1"},
    KnownComponent{"PICCLP32.OCX", "27395F88-0C0C-101B-A3C9-08002B2F49FB", "1.1"},
    KnownComponent{"SYSINFO.OCX", "6FBA474E-43AC-11CE-9A0E-00AA0062BB4C", "1.0"},
    KnownComponent{"MSCOMM32.OCX", "648A5603-2C6E-101B-82B6-000000000014", "1.1"},
    KnownComponent{"MSMASK32.OCX", "C932BA88-4374-101B-A56C-00AA003668DC", "1.1"},
    KnownComponent{"MSDATGRD.OCX", "CDE57A40-8B86-11D0-B3C6-00A0C90AEA82", "1.0"},
    KnownComponent{"MSDATLST.OCX", "F0D2F211-CCB0-11D0-A316-00AA00688B10", "1.0"},
    KnownComponent{"COMCT332.OCX", "38911DA0-E448-11D0-84A3-00DD01104159", "1.1"},
    KnownComponent{"MSHFLXGD.OCX", "0ECD9B60-23AA-11D0-B351-00A0C9055D8E", "6.0"},
    KnownComponent{"PLUGIN.OCX", "06DD38D0-D187-11CF-A80D-00C04FD74AD8", "1.0"},
    KnownComponent{"BS.OCX", "FE1CBBDF-F1D8-11D3-AFEB-B94F07BBD807", "1.0"},
    KnownComponent{"MSCAL.OCX", "8E27C92E-1264-101C-8A2F-040224009C02", "7.0"},
    KnownComponent{"MSSCRIPT.OCX", "0E59F1D2-1FBE-11D0-8FF2-00A0D10038BC", "1.0"},
    KnownComponent{"WMP.DLL", "6BF52A50-394A-11D3-B153-00C04F79FAA6", "1.0"},
    KnownComponent{"DAXCTLE.OCX", "139DD5D1-D6E2-11D0-89D4-00A0C90833E6", "1.0"},
    KnownComponent{"DANIM.DLL", "34F681D0-3640-11CF-9294-00AA00BBA733", "1.0"},
    KnownComponent{"IMGTHUMB.OCX", "E1A6B8A3-3603-101C-AC6E-040224009C02", "1.0"},
    KnownComponent{"IMGADMIN.OCX", "009541A3-3B81-101C-92F3-040224009C02", "1.0"},
    KnownComponent{"VSFLEX3.OCX", "8AE029D0-08E3-11D1-BAA2-444553540000", "1.0"},
    KnownComponent{"COMCT232.OCX", "FE0065C0-1B7B-11CF-9D53-00AA003C9CB6", "1.1"},
    KnownComponent{"MSCHART.OCX", "02B5E320-7292-11CF-93D5-0020AF99504A", "1.0"},
    KnownComponent{"DBGRID32.OCX", "00028C01-0000-0000-0000-000000000046", "1.0"},
    KnownComponent{"DBLIST32.OCX", "FAEEE763-117E-101B-8933-08002B2F4F5A", "1.1"},
    KnownComponent{"MSADODC.OCX", "67397AA1-7FB1-11D0-B148-00A0C922E820", "6.0"},
    KnownComponent{"THREED32.OCX", "0BA686C6-F7D3-101A-993E-0000C0EF6F5E", "1.0"},
    KnownComponent{"GRID32.OCX", "A8B3B723-0B5A-101B-B22E-00AA0037B2FC", "1.0"},
    KnownComponent{"FM20.DLL", "0D452EE1-E08F-101A-852E-02608C4D0BB4", "2.0"},
    // The WebBrowser's library, by the file that holds it before and after Internet Explorer 7.
    KnownComponent{"SHDOCVW.DLL", "EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B", "1.1"},
    KnownComponent{"IEFRAME.DLL", "EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B", "1.1"},
};

}  // namespace

// The span views the static array itself, in table order, and nothing is copied.
std::span<const KnownComponent> KnownComponents() { return kKnownComponents; }

KnownComponent ComponentByFile(std::string_view upperFile) {
    // A linear scan that compares string_views with ==, so the match is exact and case-sensitive.
    // "MSCOMCTL.OCX" finds the row with version "2.0", while "mscomctl.ocx", or a name with a
    // folder in front, finds nothing.
    const auto found = std::find_if(kKnownComponents.begin(), kKnownComponents.end(),
                                    [&](const KnownComponent& row) { return row.File == upperFile; });
    if (found != kKnownComponents.end()) return *found;
    // A miss builds this row on each call. Its version "1.0" is shared by many real rows, so the
    // version alone does not show a miss; the "?" GUID does.
    return {{}, "?", "1.0"};
}

}  // namespace redere6
