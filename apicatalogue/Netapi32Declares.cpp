// Generated: the netapi32 Declare statements, in the order the lookup searches them. Do not edit by
// hand. Parameter lists the catalogue does not fix were derived from the prototypes of the
// MinGW-w64 Windows headers (public domain) by the usual VB6 conventions: strings ByVal As String,
// handles, numbers and callbacks ByVal As Long, pointers to numbers ByRef As Long, pointers to
// records ByRef As the record, untyped pointers As Any, a POINT passed by value as two Longs; the few
// routines those headers lack were written from Windows' published documentation.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {R"~(Declare Function Netbios Lib "netapi32.dll" Alias "Netbios" (pncb As NCB) As Byte)~", "Netbios"},
    {R"~(Declare Function NetUserChangePassword Lib "Netapi32.dll" (Domain As Any, User As Any, OldPass As Byte, NewPass As Byte) As Long)~",
     "NetUserChangePassword"},
    {R"~(Declare Function NetUserGetInfo Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, lpBuffer As Long) As Long)~",
     "NetUserGetInfo"},
    {R"~(Declare Function NetUserGetGroups Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, lpBuffer As Long, ByVal PrefMaxLen As Long, lpEntriesRead As Long, lpTotalEntries As Long) As Long)~",
     "NetUserGetGroups"},
    {R"~(Declare Function NetUserGetLocalGroups Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, ByVal Flags As Long, lpBuffer As Long, ByVal MaxLen As Long, lpEntriesRead As Long, lpTotalEntries As Long) As Long)~",
     "NetUserGetLocalGroups"},
    {R"~(Declare Function NetUserAdd Lib "netapi32" (lpServer As Any, ByVal Level As Long, lpUser As USER_INFO_3_API, lpError As Long) As Long)~",
     "NetUserAdd"},
    {R"~(Declare Function NetWkstaGetInfo Lib "Netapi32.dll" (lpServer As Any, ByVal Level As Long, lpBuffer As Any) As Long)~",
     "NetWkstaGetInfo"},
    {R"~(Declare Function NetWkstaUserGetInfo Lib "Netapi32.dll" (ByVal reserved As Any, ByVal Level As Long, lpBuffer As Any) As Long)~",
     "NetWkstaUserGetInfo"},
    {R"~(Declare Function NetApiBufferFree Lib "Netapi32.dll" (ByVal lpBuffer As Long) As Long)~", "NetApiBufferFree"},
    {R"~(Declare Function NetRemoteTOD Lib "Netapi32.dll" (yServer As Any, pBuffer As Long) As Long)~", "NetRemoteTOD"},
    {R"~(Declare Function NetLocalGroupDelMembers Lib "netapi32.dll" (ByVal psServer As Long, ByVal psLocalGroup As Long, ByVal lLevel As Long, uMember As LOCALGROUP_MEMBERS_INFO_0, ByVal lMemberCount As Long) As Long)~",
     "NetLocalGroupDelMembers"},
    {R"~(Declare Function NetLocalGroupGetMembers Lib "netapi32.dll" (ByVal psServer As Long, ByVal psLocalGroup As Long, ByVal lLevel As Long, pBuffer As Long, ByVal lMaxLength As Long, plEntriesRead As Long, plTotalEntries As Long, phResume As Long) As Long)~",
     "NetLocalGroupGetMembers"},
};
}  // namespace

std::span<const DeclareEntry> Netapi32Declares() { return kEntries; }

}  // namespace redere6
