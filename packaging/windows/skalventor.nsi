; The Windows installer: a per-user install that needs no administrator. The program goes
; to %LOCALAPPDATA%\Programs\Skalventor, the Start menu gets an entry that starts it in
; Documents\Skalventor (so its logs and charts land there), and the uninstaller removes
; the program and the entry but never the user's logs and charts.
;
; makensis -DVERSION=1.3.0 -DSTAGE=folder-with-the-files -DOUTFILE=setup.exe skalventor.nsi

Unicode true
; A 64-bit installer for a 64-bit program: it runs where the program does, and nowhere else.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!define PRODUCT "Skalventor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Skalventor"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" "MIT licence"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page can start the program as its Start-menu entry does, or open the manual.
!define MUI_FINISHPAGE_RUN "$INSTDIR\skalventor.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--documents-folder"
!define MUI_FINISHPAGE_RUN_TEXT "Start Skalventor"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\skalventor.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the manual"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Skalventor will be removed from your computer. The session logs and charts in $DOCUMENTS\${PRODUCT} stay where they are."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The installed files, listed once for the install and once for the removal.
!macro ProgramFiles Verb
  ${Verb} "skalventor.exe"
  ${Verb} "README.md"
  ${Verb} "LICENSE.txt"
  ${Verb} "LICENSE-fonts.txt"
  ${Verb} "LICENSE-libraries.txt"
  ${Verb} "skalventor.html"
  ${Verb} "skalventor.txt"
  ${Verb} "RELEASE-NOTES.txt"
!macroend
!macro InstallFile Name
  File "${STAGE}\${Name}"
!macroend
!macro RemoveFile Name
  Delete "$INSTDIR\${Name}"
!macroend

Section "Skalventor"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro ProgramFiles "!insertmacro InstallFile"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of the Start-menu entry: a shortcut starts in the output path of
  ; the moment it is created.
  CreateDirectory "$DOCUMENTS\${PRODUCT}"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  SetOutPath "$DOCUMENTS\${PRODUCT}"
  ; The program makes the folder again, and goes there, when it has been removed.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\skalventor.exe" "--documents-folder" \
      "$INSTDIR\skalventor.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk" "$INSTDIR\skalventor.html"
  SetOutPath "$INSTDIR"

  ; Apps & features lists the program for this user, with its uninstaller.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Skalventor developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\skalventor.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The size Apps & features shows, in KB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Only the files we put there: the folder may have been chosen to hold other things.
  !insertmacro ProgramFiles "!insertmacro RemoveFile"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Documents\Skalventor holds the user's session logs and charts: they stay.
  DetailPrint "The session logs and charts in $DOCUMENTS\${PRODUCT} stay."
SectionEnd
