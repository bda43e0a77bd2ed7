; The Windows installer of Brisander, made with makensis on Linux
; (cmake/Packaging.cmake passes the defines VERSION, SCR, README, LICENSE,
; CREDITS and OUTFILE).
;
; For the current user, without administrator rights, everything goes into
; the user's own program folder; the screen-saver settings list Brisander
; once it is the chosen screen saver, which the last page offers. For all
; users, with administrator rights, Brisander.scr goes into the system
; folder, where the screen-saver settings of every user list it, and the
; rest into the program folder. Command line: /S (silent), /CurrentUser,
; /AllUsers; a silent installation does not change the chosen screen saver.
;
; The uninstaller removes what the installer put in place, the product's
; key of the current user (the stored transition and any record of a
; running show) and, only where the chosen screen saver is this Brisander,
; that choice.

Unicode true
SetCompressor /SOLID lzma
; The installed files get the time of their installation, and the
; installer holds no time of its build.
SetDateSave off

!define PRODUCT "Brisander"
!define PUBLISHER "Quennick"
!define UNINSTALL_PARENT_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT_KEY}\Brisander"
!define SETTINGS_VENDOR_KEY "Software\Quennick"
!define SETTINGS_KEY "Software\Quennick\Quennick - Marrowdale"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Brisander als Bildschirmschoner verwenden"
!define MUI_FINISHPAGE_RUN_FUNCTION ChooseBrisander
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GNU General Public License, Version 2 oder später"

Var ScreenSaverPath

; Where Brisander.scr goes in the chosen mode.
!macro SetScreenSaverPath
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $ScreenSaverPath "$SYSDIR\Brisander.scr"
  ${Else}
    StrCpy $ScreenSaverPath "$INSTDIR\Brisander.scr"
  ${EndIf}
!macroend

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Function ChooseBrisander
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$ScreenSaverPath"
FunctionEnd

Section "Brisander"
  !insertmacro SetScreenSaverPath
  SetOutPath "$INSTDIR"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=CREDITS.txt" "${CREDITS}"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetOutPath "$SYSDIR"
  ${EndIf}
  File "/oname=Brisander.scr" "${SCR}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$ScreenSaverPath"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !insertmacro SetScreenSaverPath
  ; The choice goes only where it is this Brisander (compared without
  ; regard to case, as Windows compares paths).
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == $ScreenSaverPath
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${SETTINGS_VENDOR_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The user's list of installed programs, made by the installer where the
  ; user had none (the machine's list is part of Windows).
  ${If} $MultiUser.InstallMode == "CurrentUser"
    DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT_KEY}"
  ${EndIf}

  Delete "$ScreenSaverPath"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\CREDITS.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; The user's program folder, made for Brisander where there was none.
  ${If} $MultiUser.InstallMode == "CurrentUser"
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  ; The uninstaller runs from a copy in a temporary folder of its own, so
  ; that it can remove its file in the installation folder. That folder
  ; goes at the next start of Windows.
  ${If} $EXEDIR != $INSTDIR
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
SectionEnd
