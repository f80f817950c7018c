/* win16 public header: the slice of the 16-bit Windows 3.1 API that a hosted
 * module calls, declared in the platform's own names and types.
 *
 * Handles, WPARAM, UINT and BOOL are 16-bit; LPARAM and LRESULT 32-bit.
 * A far pointer that travels in a 32-bit LPARAM is a 16:16 segmented value
 * (SEGPTR); MapSL turns it back into a pointer and MapLS makes one.
 */
#ifndef WIN16_WINDOWS_H
#define WIN16_WINDOWS_H

#include <stdint.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- calling conventions: meaningful only on the platform we replace ---- */
#define FAR
#define NEAR
#define PASCAL
#define CDECL
#define WINAPI
#define CALLBACK
#define EXPORT
#define _export
/* The calling-convention words above expand to nothing, so FAR pointers here are ordinary host
   pointers and WINAPI functions use the host's own convention. */
#define VOID void

/* ---- basic types ---- */
typedef int16_t  BOOL;
typedef uint8_t  BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
/* UINT keeps 16 bits, so a wider value is cut on the way in: 0x12345 arrives as 0x2345. Plain int
   parameters in this header keep the host's width instead. */
typedef uint16_t UINT;
typedef int32_t  LONG;
typedef char     CHAR;
typedef int16_t  SHORT;
typedef uint16_t ATOM;
typedef UINT     WPARAM;
/* Signed and 32 bits wide: on a 64-bit host a pointer does not fit, so it has to go through MapLS
   first. */
typedef LONG     LPARAM;
typedef LONG     LRESULT;
typedef DWORD    COLORREF;
/* An ordinary integer to the compiler, which therefore accepts a SEGPTR where a colour or a count
   is meant, and the reverse. */
typedef DWORD    SEGPTR;

typedef char FAR*       LPSTR;
typedef const char FAR* LPCSTR;
typedef BYTE FAR*       LPBYTE;
typedef WORD FAR*       LPWORD;
typedef DWORD FAR*      LPDWORD;
typedef LONG FAR*       LPLONG;
typedef void FAR*       LPVOID;
typedef const void FAR* LPCVOID;
/* Points at a host int, while LPBOOL and LPWORD point at 16-bit values. Casting between them makes
   the callee write the wrong number of bytes. */
typedef int FAR*        LPINT;
typedef BOOL FAR*       LPBOOL;

/* BOOL is a 16-bit integer, not a bool. Storing a wide flag word in one keeps the low half, so
   0x10000 would read as FALSE; compare with 0 before storing. */
#define TRUE 1
#define FALSE 0
#ifndef NULL
/* Plain 0 serves for both pointers and 16-bit handles, which a void pointer would not do in C++.
   In a variadic call such as wsprintf it travels as an int, so a pointer argument there needs a
   cast. */
#define NULL 0
#endif

/* ---- handles: 16-bit ---- */
typedef WORD HANDLE;
/* The 16-bit handle names are aliases of one WORD type. The compiler cannot tell an HWND from an
   HDC, swapped arguments compile silently, and C++ overloads cannot be told apart by them. */
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HTASK;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HPALETTE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HRSRC;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE GLOBALHANDLE;
/* A hook handle is 32 bits, unlike the handles above; keeping one in a HANDLE would lose its upper
   half. */
typedef DWORD  HHOOK;

/* ---- word and byte helpers ---- */
#define LOBYTE(w) ((BYTE)((WORD)(w) & 0xFF))
/* The cast to WORD comes first, so this yields bits 8..15 even of a wider value:
   HIBYTE(0x12345678) is 0x56. */
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
/* The result is unsigned. A coordinate taken from an LPARAM must be cast to SHORT to get its sign
   back: 0xFFFF is 65535 as a WORD and -1 as a SHORT. */
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
/* Going through DWORD before the shift keeps the sign bits of a negative LONG out of the result. */
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
/* Both halves are cut to WORD first, so a negative low half does not spill into the high one:
   MAKELONG(-1, 2) is 0x0002FFFF. The high half is widened to DWORD before the shift, because
   shifting it as an int could overflow the sign bit. */
#define MAKELONG(low, high) ((LONG)(((WORD)(low)) | (((DWORD)((WORD)(high))) << 16)))
#define MAKELPARAM(low, high) ((LPARAM)MAKELONG(low, high))
#define MAKELRESULT(low, high) ((LRESULT)MAKELONG(low, high))
/* Packs a 16-bit number into a pointer whose upper bits are zero. The result must not be
   dereferenced; code that takes a name has to test it with IS_INTRESOURCE first. The WORD cast
   stops a negative number from sign-extending into what looks like a real address. */
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define MAKEINTATOM(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
/* True for any pointer value below 0x10000, which includes a null pointer: that reads as number 0,
   so a null name needs a test of its own before this one. */
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
/* Red sits in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412. The backend's pixels are
   0x00RRGGBB, so red and blue change places between a COLORREF and a screen pixel. */
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
/* The WORD cast removes blue before the shift: for 0x00563412 it leaves 0x3412, and the shift
   gives 0x34. */
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#ifndef NOMINMAX
/* The larger argument is evaluated twice: with i at 5, max(i++, 3) yields 6 and leaves i at 7. The
   macro would also rewrite calls to std::max, so C++ code that uses those defines NOMINMAX before
   including this header. */
#define max(a, b) (((a) > (b)) ? (a) : (b))
/* Operands follow the usual arithmetic conversions. A UINT promotes to int, but a DWORD makes the
   comparison unsigned: min(-1, (DWORD)5) is 5, because -1 becomes 4294967295. */
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif

/* ---- records ---- */
typedef struct tagPOINT { SHORT x; SHORT y; } POINT, FAR* LPPOINT, NEAR* PPOINT;
typedef struct tagSIZE { SHORT cx; SHORT cy; } SIZE, FAR* LPSIZE;
/* Edges are 16-bit, but right - left is computed as an int: 30000 - (-30000) gives 60000
   correctly, which then does not fit when stored in a SHORT. */
typedef struct tagRECT { SHORT left; SHORT top; SHORT right; SHORT bottom; } RECT, FAR* LPRECT, NEAR* PRECT;
typedef const RECT FAR* LPCRECT;
/* Takes the address of its argument, so it needs a 32-bit variable and does not compile on a
   function result. On a little-endian host the low word becomes x, and signs survive: 0xFFF60014
   reads as x = 20, y = -10. */
#define MAKEPOINT(l) (*((POINT FAR*)&(l)))

/* The record GetMessage and PeekMessage fill, and TranslateMessage and DispatchMessage take back
   by const pointer. */
typedef struct tagMSG {
    HWND   hwnd;
    UINT   message;
    WPARAM wParam;
    LPARAM lParam;
    /* Unsigned, while GetMessageTime returns the same kind of time as a signed LONG; cast to DWORD
       before subtracting one from the other. */
    DWORD  time;
    POINT  pt;
} MSG, FAR* LPMSG, NEAR* PMSG;

/* ---- procedure types ---- */
typedef void (CALLBACK* FARPROC)(void);
typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
/* Returns a 16-bit BOOL where a WNDPROC returns a 32-bit LRESULT. A dialog procedure with a wider
   answer leaves it in the DWL_MSGRESULT slot, and a cast between the two types would call with the
   wrong return type. */
typedef BOOL (CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef void (CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);

/* ---- far pointers through 32-bit parameters ---- */
LPVOID WINAPI MapSL(SEGPTR segptr);
/* Makes the 32-bit form of a pointer for a message parameter. Keep the returned value, since
   UnMapLS takes that and not the original pointer. */
SEGPTR WINAPI MapLS(LPCVOID ptr);
/* Call it once the receiver is done with the value: a SEGPTR still waiting in a posted message
   must stay mapped until that message has been handled. */
void   WINAPI UnMapLS(SEGPTR segptr);

/* ======================================================================
 * KERNEL
 * ====================================================================== */

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

FARPROC WINAPI MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
/* Takes the value MakeProcInstance returned, not the procedure passed to it. Accounting counts
   procedure instances, and a clean run ends with none, so the two calls are paired. */
void    WINAPI FreeProcInstance(FARPROC lpProc);
/* FARPROC has no parameters, so cast the result to the procedure's true type, such as
   REGISTERPENAPPPROC, before calling it. */
FARPROC WINAPI GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName);
HMODULE WINAPI GetModuleHandle(LPCSTR lpszModuleName);
int     WINAPI GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFilename, int cbFileName);

/* ---- resources ---- */
#define RT_CURSOR       MAKEINTRESOURCE(1)
/* These types are numbers packed into pointers, so compare them as numbers; a string comparison
   would read through an invalid address. */
#define RT_BITMAP       MAKEINTRESOURCE(2)
#define RT_ICON         MAKEINTRESOURCE(3)
#define RT_MENU         MAKEINTRESOURCE(4)
#define RT_DIALOG       MAKEINTRESOURCE(5)
#define RT_STRING       MAKEINTRESOURCE(6)
#define RT_FONTDIR      MAKEINTRESOURCE(7)
#define RT_FONT         MAKEINTRESOURCE(8)
#define RT_ACCELERATOR  MAKEINTRESOURCE(9)
#define RT_RCDATA       MAKEINTRESOURCE(10)
/* A group type is its member type plus 11: cursors go from 1 to 12, icons from 3 to 14. The group
   is a directory of images, and the images themselves carry the member type. */
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON   MAKEINTRESOURCE(14)

/* First step of a chain: the HRSRC goes to LoadResource, the HGLOBAL from there to LockResource
   for the bytes, and finally to FreeResource. HRSRC and HGLOBAL are the same C type, so passing
   the wrong one compiles. */
HRSRC   WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL WINAPI LoadResource(HINSTANCE hInstance, HRSRC hrsrc);
LPVOID  WINAPI LockResource(HGLOBAL hglb);
/* Accounting.lockedResources counts resources loaded and not freed, so each LoadResource needs one
   of these for a clean end. */
BOOL    WINAPI FreeResource(HGLOBAL hglb);
DWORD   WINAPI SizeofResource(HINSTANCE hInstance, HRSRC hrsrc);
/* Passes a resource handle to GlobalUnlock, so resource handles and global memory handles have to
   be understood by the same function. */
#define UnlockResource(h) GlobalUnlock(h)

/* ---- global memory ---- */
#define GMEM_FIXED    0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
/* Comes to 0x0042. The block is moveable, so the handle is not an address: GlobalLock gives the
   pointer, and GlobalUnlock ends its use. */
#define GHND          (GMEM_MOVEABLE | GMEM_ZEROINIT)
HGLOBAL WINAPI GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
HGLOBAL WINAPI GlobalFree(HGLOBAL hglb);
LPVOID  WINAPI GlobalLock(HGLOBAL hglb);
BOOL    WINAPI GlobalUnlock(HGLOBAL hglb);

/* ---- initialisation files ---- */
UINT WINAPI GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename);
/* A bare file name resolves in the platform's Windows directory, as for the other profile calls.
   The buffer size counts the terminating NUL. */
int  WINAPI GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                    LPSTR lpszReturnBuffer, int cbReturnBuffer, LPCSTR lpszFilename);
BOOL WINAPI WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                      LPCSTR lpszFilename);
UINT WINAPI GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);

/* ---- strings (KERNEL and USER) ---- */
int   WINAPI lstrlen(LPCSTR lpszString);
int   WINAPI lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2);
int   WINAPI lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2);
/* No size is passed, so the destination must already have room for the whole string and its NUL;
   lstrcat needs room for both strings. */
LPSTR WINAPI lstrcpy(LPSTR lpszString1, LPCSTR lpszString2);
LPSTR WINAPI lstrcat(LPSTR lpszString1, LPCSTR lpszString2);
LPSTR WINAPI AnsiUpper(LPSTR lpszString);
LPSTR WINAPI AnsiLower(LPSTR lpszString);
BOOL  WINAPI IsCharAlpha(char ch);
BOOL  WINAPI IsCharUpper(char ch);
BOOL  WINAPI IsCharLower(char ch);
/* Variadic, so nothing converts the arguments: WORD and BOOL values arrive as int, DWORD stays
   unsigned 32-bit, and a string must be a real pointer. The output size is not passed, so the
   caller sizes the buffer for the longest result. */
int   CDECL  wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...);
int   WINAPI LoadString(HINSTANCE hInstance, UINT idResource, LPSTR lpszBuffer, int cbBuffer);

/* ---- arithmetic ---- */
/* nNumber * nNumerator / nDenominator, rounded, through 32 bits; -32768
 * when the result does not fit in 16 bits or the divisor is 0. */
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);

/* ---- time ---- */
DWORD WINAPI GetTickCount(void);
/* Milliseconds in 32 bits wrap after about 49.7 days. Subtract as DWORD to get elapsed time across
   the wrap: 5 - 0xFFFFFFFB is 10. Comparing two readings with < goes wrong there. */
DWORD WINAPI GetCurrentTime(void);
/* The calendar time in whole seconds since 1 January 1970, as the C runtime's
 * time() gives it. */
DWORD WINAPI GetCalendarTime(void);

/* ======================================================================
 * USER
 * ====================================================================== */

/* ---- window messages ---- */
#define WM_NULL             0x0000
#define WM_CREATE           0x0001
#define WM_DESTROY          0x0002
#define WM_MOVE             0x0003
#define WM_SIZE             0x0005
#define WM_ACTIVATE         0x0006
#define WM_SETFOCUS         0x0007
#define WM_KILLFOCUS        0x0008
#define WM_ENABLE           0x000A
#define WM_SETREDRAW        0x000B
#define WM_SETTEXT          0x000C
#define WM_GETTEXT          0x000D
#define WM_GETTEXTLENGTH    0x000E
#define WM_PAINT            0x000F
#define WM_CLOSE            0x0010
#define WM_QUERYENDSESSION  0x0011
/* Makes GetMessage return 0, which is what ends a message loop; it is not dispatched to a window
   procedure. */
#define WM_QUIT             0x0012
#define WM_ERASEBKGND       0x0014
#define WM_SYSCOLORCHANGE   0x0015
#define WM_SHOWWINDOW       0x0018
#define WM_ACTIVATEAPP      0x001C
#define WM_CANCELMODE       0x001F
#define WM_SETCURSOR        0x0020
#define WM_MOUSEACTIVATE    0x0021
#define WM_CHILDACTIVATE    0x0022
#define WM_GETMINMAXINFO    0x0024
#define WM_NEXTDLGCTL       0x0028
#define WM_SETFONT          0x0030
#define WM_GETFONT          0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE         0x0081
#define WM_NCDESTROY        0x0082
#define WM_NCCALCSIZE       0x0083
#define WM_NCHITTEST        0x0084
#define WM_NCPAINT          0x0085
#define WM_NCACTIVATE       0x0086
#define WM_GETDLGCODE       0x0087
/* The non-client mouse messages run parallel to the client ones, 0x160 lower: WM_NCLBUTTONDOWN
   0x00A1 matches WM_LBUTTONDOWN 0x0201. Adding the difference turns one range into the other. */
#define WM_NCMOUSEMOVE      0x00A0
#define WM_NCLBUTTONDOWN    0x00A1
#define WM_NCLBUTTONUP      0x00A2
#define WM_NCLBUTTONDBLCLK  0x00A3
#define WM_NCRBUTTONDOWN    0x00A4
#define WM_NCRBUTTONUP      0x00A5
#define WM_NCRBUTTONDBLCLK  0x00A6
#define WM_NCMBUTTONDOWN    0x00A7
#define WM_NCMBUTTONUP      0x00A8
#define WM_NCMBUTTONDBLCLK  0x00A9
#define WM_KEYFIRST         0x0100
/* Equal to WM_KEYFIRST, which exists as a range bound for message filters, so the two names cannot
   both be cases of one switch. */
#define WM_KEYDOWN          0x0100
#define WM_KEYUP            0x0101
#define WM_CHAR             0x0102
#define WM_DEADCHAR         0x0103
/* From here to WM_SYSDEADCHAR, each message is its plain counterpart plus 4: WM_KEYDOWN 0x0100
   becomes 0x0104, WM_CHAR 0x0102 becomes 0x0106. */
#define WM_SYSKEYDOWN       0x0104
#define WM_SYSKEYUP         0x0105
#define WM_SYSCHAR          0x0106
#define WM_SYSDEADCHAR      0x0107
#define WM_KEYLAST          0x0108
#define WM_INITDIALOG       0x0110
#define WM_COMMAND          0x0111
#define WM_SYSCOMMAND       0x0112
#define WM_TIMER            0x0113
#define WM_HSCROLL          0x0114
#define WM_VSCROLL          0x0115
#define WM_INITMENU         0x0116
#define WM_INITMENUPOPUP    0x0117
#define WM_MENUSELECT       0x011F
#define WM_MENUCHAR         0x0120
#define WM_ENTERIDLE        0x0121
/* One message serves the different kinds of control; the CTLCOLOR code in the high word of lParam
   says which kind is asking. */
#define WM_CTLCOLOR         0x0019
#define WM_MOUSEFIRST       0x0200
#define WM_MOUSEMOVE        0x0200
#define WM_LBUTTONDOWN      0x0201
#define WM_LBUTTONUP        0x0202
#define WM_LBUTTONDBLCLK    0x0203
#define WM_RBUTTONDOWN      0x0204
#define WM_RBUTTONUP        0x0205
#define WM_RBUTTONDBLCLK    0x0206
#define WM_MBUTTONDOWN      0x0207
#define WM_MBUTTONUP        0x0208
#define WM_MBUTTONDBLCLK    0x0209
/* The wheel, 0x020A, lies just past this bound: a filter from WM_MOUSEFIRST to WM_MOUSELAST leaves
   wheel messages in the queue. */
#define WM_MOUSELAST        0x0209
/* The wheel: wParam the signed turn (a SHORT), WHEEL_DELTA a notch away
   from the user; lParam the pointer on the screen. Sent to the focus window. */
#define WM_MOUSEWHEEL       0x020A
/* wParam is unsigned, so cast it to SHORT before dividing: two notches towards the user are -240
   and arrive as 0xFF10, which would otherwise read as 65296. */
#define WHEEL_DELTA         120
#define WM_ENTERMENULOOP    0x0211
#define WM_EXITMENULOOP     0x0212
/* Numbers from here up belong to the window's class, so one value has several meanings below:
   0x0400 is DM_GETDEFID, BM_GETCHECK, STM_SETICON and EM_GETSEL. Know the receiver's class before
   sending one. */
#define WM_USER             0x0400

/* ---- WM_ACTIVATE ---- */
#define WA_INACTIVE    0
#define WA_ACTIVE      1
/* Both active values are non-zero, so test against WA_INACTIVE; a comparison with WA_ACTIVE misses
   activation by a click. */
#define WA_CLICKACTIVE 2

/* ---- WM_MOUSEACTIVATE results ---- */
#define MA_ACTIVATE         1
#define MA_ACTIVATEANDEAT   2
#define MA_NOACTIVATE       3
#define MA_NOACTIVATEANDEAT 4

/* ---- WM_SIZE ---- */
#define SIZE_RESTORED  0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

/* ---- WM_CTLCOLOR types ---- */
#define CTLCOLOR_MSGBOX    0
#define CTLCOLOR_EDIT      1
#define CTLCOLOR_LISTBOX   2
#define CTLCOLOR_BTN       3
#define CTLCOLOR_DLG       4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC    6

/* ---- window styles ---- */
#define WS_OVERLAPPED   0x00000000L
#define WS_POPUP        0x80000000L
#define WS_CHILD        0x40000000L
#define WS_MINIMIZE     0x20000000L
#define WS_VISIBLE      0x10000000L
#define WS_DISABLED     0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE     0x01000000L
/* Two bits, WS_BORDER and WS_DLGFRAME together. Test (style & WS_CAPTION) == WS_CAPTION: a plain
   non-zero test also accepts a window with a border and no caption. */
#define WS_CAPTION      0x00C00000L
#define WS_BORDER       0x00800000L
#define WS_DLGFRAME     0x00400000L
#define WS_VSCROLL      0x00200000L
#define WS_HSCROLL      0x00100000L
#define WS_SYSMENU      0x00080000L
#define WS_THICKFRAME   0x00040000L
#define WS_GROUP        0x00020000L
#define WS_TABSTOP      0x00010000L
/* Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The box meanings apply to
   windows with a caption, the others to controls in a dialog, so the bit alone does not tell which
   is meant. */
#define WS_MINIMIZEBOX  0x00020000L
#define WS_MAXIMIZEBOX  0x00010000L
/* Works out at 0x00CF0000. WS_OVERLAPPED is 0 and adds nothing, so overlapped windows are
   recognised by having neither WS_POPUP nor WS_CHILD. */
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW  (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST       0x00000008L
#define WS_EX_TRANSPARENT   0x00000020L

/* With an int wider than 16 bits this is +32768. Once stored in a SHORT, such as CREATESTRUCT's x,
   it reads back as -32768 and no longer compares equal, so test for it before narrowing. */
#define CW_USEDEFAULT ((int)0x8000)

/* ---- class styles ---- */
#define CS_VREDRAW    0x0001
#define CS_HREDRAW    0x0002
#define CS_DBLCLKS    0x0008
#define CS_OWNDC      0x0020
#define CS_CLASSDC    0x0040
#define CS_PARENTDC   0x0080
#define CS_NOCLOSE    0x0200
#define CS_SAVEBITS   0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

typedef struct tagWNDCLASS {
    UINT      style;
    WNDPROC   lpfnWndProc;
    int       cbClsExtra;
    int       cbWndExtra;
    HINSTANCE hInstance;
    HICON     hIcon;
    HCURSOR   hCursor;
    /* May hold a system colour index plus one instead of a brush: COLOR_WINDOW + 1 is 6. The added
       one keeps COLOR_SCROLLBAR, index 0, distinct from having no background brush. */
    HBRUSH    hbrBackground;
    LPCSTR    lpszMenuName;
    LPCSTR    lpszClassName;
} WNDCLASS, FAR* LPWNDCLASS;

/* Size and position stand in the reverse order of CreateWindow's parameters (cy, cx, y, x), so a
   positional initialiser must be reversed too. WM_CREATE carries this record's address in lParam
   as a segmented value, to be read through MapSL. */
typedef struct tagCREATESTRUCT {
    LPVOID    lpCreateParams;
    HINSTANCE hInstance;
    HMENU     hMenu;
    HWND      hwndParent;
    SHORT     cy;
    SHORT     cx;
    SHORT     y;
    SHORT     x;
    /* Signed, though CreateWindow takes the style as a DWORD: with WS_POPUP set the value is
       negative. Test its bits, not its magnitude. */
    LONG      style;
    LPCSTR    lpszName;
    LPCSTR    lpszClass;
    DWORD     dwExStyle;
} CREATESTRUCT, FAR* LPCREATESTRUCT;

ATOM WINAPI RegisterClass(const WNDCLASS FAR* lpwc);
BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
BOOL WINAPI GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc);

/* For a WS_CHILD window, hmenu carries the control's identifier rather than a menu, which works
   because a handle is just a WORD. */
HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                         int x, int y, int nWidth, int nHeight,
                         HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam);
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                           int x, int y, int nWidth, int nHeight,
                           HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvParam);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsZoomed(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI IsChild(HWND hwndParent, HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL fEnable);

#define SW_HIDE            0
/* This value, 1, is also the default nCmdShow of RunWinMain and of the headless driver's Start. */
#define SW_SHOWNORMAL      1
#define SW_NORMAL          1
#define SW_SHOWMINIMIZED   2
#define SW_SHOWMAXIMIZED   3
#define SW_MAXIMIZE        3
#define SW_SHOWNOACTIVATE  4
#define SW_SHOW            5
#define SW_MINIMIZE        6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA          8
#define SW_RESTORE         9

BOOL WINAPI ShowWindow(HWND hwnd, int nCmdShow);
void WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint);

#define HWND_TOP       ((HWND)0)
#define HWND_BOTTOM    ((HWND)1)
/* As an unsigned 16-bit handle this is 0xFFFF, and HWND_NOTOPMOST is 0xFFFE. Compare with these
   names, because an HWND promotes to 65535 and does not equal a bare -1. */
#define HWND_TOPMOST   ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define SWP_NOSIZE       0x0001
/* The SWP_NO flags switch parts off, so flags of 0 move, size and restack together. To change just
   the stacking order, pass SWP_NOSIZE | SWP_NOMOVE, 0x0003. */
#define SWP_NOMOVE       0x0002
#define SWP_NOZORDER     0x0004
#define SWP_NOREDRAW     0x0008
#define SWP_NOACTIVATE   0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW   0x0040
#define SWP_HIDEWINDOW   0x0080
BOOL WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags);
void WINAPI BringWindowToTop(HWND hwnd);

void WINAPI GetWindowRect(HWND hwnd, LPRECT lprc);
void WINAPI GetClientRect(HWND hwnd, LPRECT lprc);
void WINAPI ScreenToClient(HWND hwnd, LPPOINT lppt);
void WINAPI ClientToScreen(HWND hwnd, LPPOINT lppt);
HWND WINAPI WindowFromPoint(POINT pt);

/* Negative offsets name built-in fields; offsets from 0 are byte positions in the cbWndExtra space
   of the class. GWL names go with the Long calls and GWW names with the Word calls, since the
   width read differs. */
#define GWL_WNDPROC    (-4)
#define GWW_HINSTANCE  (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID         (-12)
#define GWL_STYLE      (-16)
#define GWL_EXSTYLE    (-20)
/* The DWL names are byte offsets into a dialog's extra bytes, four bytes apart for one 32-bit
   value each: 0..3, 4..7 and 8..11. */
#define DWL_MSGRESULT  0
#define DWL_DLGPROC    4
#define DWL_USER       8
LONG WINAPI GetWindowLong(HWND hwnd, int nOffset);
LONG WINAPI SetWindowLong(HWND hwnd, int nOffset, LONG nVal);
WORD WINAPI GetWindowWord(HWND hwnd, int nOffset);
WORD WINAPI SetWindowWord(HWND hwnd, int nOffset, WORD nVal);
HWND WINAPI GetParent(HWND hwnd);

#define GW_HWNDFIRST 0
#define GW_HWNDLAST  1
#define GW_HWNDNEXT  2
#define GW_HWNDPREV  3
#define GW_OWNER     4
#define GW_CHILD     5
HWND WINAPI GetWindow(HWND hwnd, UINT fuRel);
HWND WINAPI GetDesktopWindow(void);

void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz);
int  WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int  WINAPI GetWindowTextLength(HWND hwnd);

/* ---- activation, focus, capture ---- */
HWND WINAPI GetActiveWindow(void);
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetCapture(void);
HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture(void);

/* ---- messages and the queue ---- */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001
#define PM_NOYIELD  0x0002
/* Returns before the message is handled, so lParam must not refer to a local variable of the
   caller; SendMessage waits for the answer and may carry one. */
BOOL    WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL    WINAPI GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL    WINAPI PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
/* Call it before DispatchMessage: this step is what turns key messages into WM_CHAR, and a loop
   without it delivers keys but no text. */
BOOL    WINAPI TranslateMessage(const MSG FAR* lpmsg);
LONG    WINAPI DispatchMessage(const MSG FAR* lpmsg);
void    WINAPI PostQuitMessage(int nExitCode);
BOOL    WINAPI WaitMessage(void);
/* Packs the pointer position with x in the low word and y in the high one. Cast both to SHORT,
   since a position may be negative. */
DWORD   WINAPI GetMessagePos(void);
LONG    WINAPI GetMessageTime(void);
UINT    WINAPI RegisterWindowMessage(LPCSTR lpsz);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
/* The way to reach a previous procedure when subclassing. GetWindowLong hands it over in a 32-bit
   LONG, which on a 64-bit host cannot hold a full address, so do not call that value directly. */
LRESULT WINAPI CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL    WINAPI InSendMessage(void);

/* ---- timers ---- */
UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
/* Takes the same window and identifier the timer was set with. Timers still running count in
   Accounting.timers. */
BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer);

/* ---- painting ---- */
typedef struct tagPAINTSTRUCT {
    HDC  hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, FAR* LPPAINTSTRUCT;
HDC  WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
/* Pass the record BeginPaint filled, from the same window. The DC in it is finished after this
   call and is not to be given to ReleaseDC. */
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* lpps);
void WINAPI InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase);
void WINAPI ValidateRect(HWND hwnd, LPCRECT lprc);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
HDC  WINAPI GetDC(HWND hwnd);
HDC  WINAPI GetWindowDC(HWND hwnd);
/* Pairs with GetDC and GetWindowDC. Accounting.deviceContexts counts window DCs not released. */
int  WINAPI ReleaseDC(HWND hwnd, HDC hdc);

/* ---- rectangles ---- */
void WINAPI SetRect(LPRECT lprc, int nLeft, int nTop, int nRight, int nBottom);
void WINAPI SetRectEmpty(LPRECT lprc);
void WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc);
BOOL WINAPI IsRectEmpty(LPCRECT lprc);
/* The left and top edges belong to the rectangle, the right and bottom ones do not: with 0..10 on
   both axes, (0, 5) is inside and (10, 5) is outside. */
BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt);
void WINAPI OffsetRect(LPRECT lprc, int x, int y);
/* Moves both edges on an axis, so the size changes by twice the amount: a width of 10 with xAmt =
   -2 becomes 6. */
void WINAPI InflateRect(LPRECT lprc, int xAmt, int yAmt);
BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2);
/* The four below are filed under USER, as a module expects them, but are
 * GDI's here: they fill and frame with a DC's brush on its pixels, and a
 * DC's brushes and pixels are GDI's own. */
int  WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
void WINAPI InvertRect(HDC hdc, LPCRECT lprc);
int  WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
/* Draws by inverting, so a second call with the same rectangle erases the first. Calls must
   therefore balance across focus changes and repaints. */
void WINAPI DrawFocusRect(HDC hdc, LPCRECT lprc);

/* ---- system metrics and colours ---- */
#define SM_CXSCREEN     0
#define SM_CYSCREEN     1
#define SM_CXVSCROLL    2
#define SM_CYHSCROLL    3
#define SM_CYCAPTION    4
#define SM_CXBORDER     5
#define SM_CYBORDER     6
#define SM_CXDLGFRAME   7
#define SM_CYDLGFRAME   8
#define SM_CXICON       11
#define SM_CYICON       12
#define SM_CXCURSOR     13
#define SM_CYCURSOR     14
#define SM_CYMENU       15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CXSIZE       30
#define SM_CYSIZE       31
#define SM_CXFRAME      32
#define SM_CYFRAME      33
#define SM_CXMINTRACK   34
#define SM_CYMINTRACK   35
#define SM_CXDOUBLECLK  36
#define SM_CYDOUBLECLK  37
/* Yields a module handle rather than a size, 0 while no pen module is installed. Cast the int to
   HINSTANCE and give it to GetProcAddress to look up RegisterPenApp. */
#define SM_PENWINDOWS   41
int WINAPI GetSystemMetrics(int nIndex);

#define COLOR_SCROLLBAR       0
#define COLOR_BACKGROUND      1
#define COLOR_ACTIVECAPTION   2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU            4
#define COLOR_WINDOW          5
#define COLOR_WINDOWFRAME     6
#define COLOR_MENUTEXT        7
#define COLOR_WINDOWTEXT      8
#define COLOR_CAPTIONTEXT     9
#define COLOR_ACTIVEBORDER    10
#define COLOR_INACTIVEBORDER  11
#define COLOR_APPWORKSPACE    12
#define COLOR_HIGHLIGHT       13
#define COLOR_HIGHLIGHTTEXT   14
#define COLOR_BTNFACE         15
#define COLOR_BTNSHADOW       16
#define COLOR_GRAYTEXT        17
#define COLOR_BTNTEXT         18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT    20
/* Takes an index and returns a COLORREF. Both are integers, so an index used directly as a colour
   compiles: COLOR_WINDOW, 5, would draw as a nearly black red. */
DWORD WINAPI GetSysColor(int nIndex);

/* ---- cursor and icons ---- */
#define IDC_ARROW    MAKEINTRESOURCE(32512)
#define IDC_IBEAM    MAKEINTRESOURCE(32513)
#define IDC_WAIT     MAKEINTRESOURCE(32514)
#define IDC_CROSS    MAKEINTRESOURCE(32515)
#define IDC_SIZEALL  MAKEINTRESOURCE(32646)
/* Same number as IDC_ARROW. Cursors and icons are separate resource types, so LoadCursor or
   LoadIcon decides which one 32512 means. */
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND        MAKEINTRESOURCE(32513)
#define IDI_QUESTION    MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK    MAKEINTRESOURCE(32516)
HCURSOR WINAPI LoadCursor(HINSTANCE hinst, LPCSTR pszCursor);
/* A handle of 0 shows no pointer over the task's windows, which the backend learns through
   PresentInfo.cursorHidden. */
HCURSOR WINAPI SetCursor(HCURSOR hcur);
/* Steps a display count rather than setting a state, so hiding twice takes two shows to undo. */
int     WINAPI ShowCursor(BOOL fShow);
void    WINAPI GetCursorPos(LPPOINT lppt);
void    WINAPI SetCursorPos(int x, int y);
/* Icons are filed under USER but are GDI's here: an icon is a pair of
 * bitmaps that GDI decodes from the module and draws. */
HICON   WINAPI LoadIcon(HINSTANCE hinst, LPCSTR pszIcon);
BOOL    WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon);
BOOL    WINAPI DestroyIcon(HICON hicon);

/* ---- hit-test codes ---- */
#define HTERROR       (-2)
/* Negative, so a hit code taken from the low word of an lParam needs a cast to SHORT: otherwise it
   reads 65535 and matches nothing here. */
#define HTTRANSPARENT (-1)
#define HTNOWHERE     0
#define HTCLIENT      1
#define HTCAPTION     2
#define HTSYSMENU     3
#define HTMENU        5
#define HTREDUCE      8
#define HTMINBUTTON   HTREDUCE
#define HTZOOM        9
#define HTMAXBUTTON   HTZOOM
/* The eight sizing codes run without a gap from here to HTBOTTOMRIGHT, 10..17, so one range check
   recognises a resize border. */
#define HTLEFT        10
#define HTRIGHT       11
#define HTTOP         12
#define HTTOPLEFT     13
#define HTTOPRIGHT    14
#define HTBOTTOM      15
#define HTBOTTOMLEFT  16
#define HTBOTTOMRIGHT 17
#define HTBORDER      18

/* ---- keys ---- */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT   0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* Letters and digits have no names here because their codes are the ASCII capitals and digits: 'A'
   is 0x41. The MK values above are bits that combine, whereas these are plain numbers. */
#define VK_LBUTTON   0x01
#define VK_RBUTTON   0x02
#define VK_CANCEL    0x03
#define VK_MBUTTON   0x04
#define VK_BACK      0x08
#define VK_TAB       0x09
#define VK_CLEAR     0x0C
#define VK_RETURN    0x0D
#define VK_SHIFT     0x10
#define VK_CONTROL   0x11
#define VK_MENU      0x12
#define VK_PAUSE     0x13
#define VK_CAPITAL   0x14
#define VK_ESCAPE    0x1B
#define VK_SPACE     0x20
#define VK_PRIOR     0x21
#define VK_NEXT      0x22
#define VK_END       0x23
#define VK_HOME      0x24
#define VK_LEFT      0x25
#define VK_UP        0x26
#define VK_RIGHT     0x27
#define VK_DOWN      0x28
#define VK_SELECT    0x29
#define VK_PRINT     0x2A
#define VK_EXECUTE   0x2B
#define VK_SNAPSHOT  0x2C
#define VK_INSERT    0x2D
#define VK_DELETE    0x2E
#define VK_HELP      0x2F
/* The ten keypad digits run from here, so digit n is VK_NUMPAD0 + n: 5 is 0x65, and 9 is 0x69,
   just below VK_MULTIPLY. */
#define VK_NUMPAD0   0x60
#define VK_MULTIPLY  0x6A
#define VK_ADD       0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT  0x6D
#define VK_DECIMAL   0x6E
#define VK_DIVIDE    0x6F
/* Function key n is VK_F1 + n - 1, so F10 is 0x79. As a character 0x70 is 'p', so a WM_CHAR value
   must not be compared with these. */
#define VK_F1        0x70
#define VK_F2        0x71
#define VK_F3        0x72
#define VK_F4        0x73
#define VK_F5        0x74
#define VK_F6        0x75
#define VK_F7        0x76
#define VK_F8        0x77
#define VK_F9        0x78
#define VK_F10       0x79
#define VK_F11       0x7A
#define VK_F12       0x7B
#define VK_NUMLOCK   0x90
#define VK_SCROLL    0x91
/* Test for a held key with & 0x8000. The int returned is wider than 16 bits here, so a test for a
   negative number would depend on the value having been sign-extended. */
int  WINAPI GetKeyState(int vkey);
int  WINAPI GetAsyncKeyState(int vkey);

/* ---- system commands ---- */
#define SC_SIZE       0xF000
/* The system uses the low four bits of a WM_SYSCOMMAND wParam itself. Mask with 0xFFF0 before
   comparing: 0xF012 & 0xFFF0 is SC_MOVE. */
#define SC_MOVE       0xF010
#define SC_MINIMIZE   0xF020
#define SC_MAXIMIZE   0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE      0xF060
#define SC_VSCROLL    0xF070
#define SC_HSCROLL    0xF080
#define SC_MOUSEMENU  0xF090
#define SC_KEYMENU    0xF100
#define SC_ARRANGE    0xF110
#define SC_RESTORE    0xF120
#define SC_TASKLIST   0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY     0xF150

/* ---- hooks ---- */
#define WH_MSGFILTER   (-1)
#define WH_KEYBOARD    2
#define WH_GETMESSAGE  3
#define WH_CALLWNDPROC 4
#define WH_SYSMSGFILTER 6
#define HC_ACTION      0
#define MSGF_DIALOGBOX  0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU       2
#define MSGF_MOVE       3
#define MSGF_SIZE       4
#define MSGF_SCROLLBAR  5
#define MSGF_NEXTWINDOW 6
HHOOK   WINAPI SetWindowsHook(int idHook, HOOKPROC lpfn);
/* Finds the hook by its type and procedure rather than by handle, so both must match what
   SetWindowsHook was given. */
BOOL    WINAPI UnhookWindowsHook(int idHook, HOOKPROC lpfn);
/* Takes the address of the variable holding SetWindowsHook's result, not the value, and passes the
   event on to the next hook in the chain. */
LRESULT WINAPI DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK FAR* lphhook);
BOOL    WINAPI CallMsgFilter(LPMSG lpmsg, int nCode);

/* ---- menus ---- */
#define MF_INSERT    0x0000
#define MF_CHANGE    0x0080
#define MF_APPEND    0x0100
#define MF_DELETE    0x0200
#define MF_REMOVE    0x1000
#define MF_BYCOMMAND  0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
/* Zero, as are MF_UNCHECKED, MF_STRING and MF_BYCOMMAND, so none of them can be tested with &. An
   item is enabled when (state & (MF_GRAYED | MF_DISABLED)) is 0. */
#define MF_ENABLED   0x0000
#define MF_GRAYED    0x0001
#define MF_DISABLED  0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED   0x0008
#define MF_STRING    0x0000
#define MF_POPUP     0x0010
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL fRevert);
BOOL  WINAPI EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
/* An item that does not exist gives 0xFFFF. UINT promotes to int, so compare with (UINT)-1; a bare
   -1 would not match. */
UINT  WINAPI GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int   WINAPI GetMenuItemCount(HMENU hmenu);

/* ---- dialogs ---- */
#define DS_ABSALIGN   0x01L
#define DS_SYSMODAL   0x02L
#define DS_LOCALEDIT  0x20L
#define DS_SETFONT    0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG  0x100L

/* Bytes a dialog's window class must reserve before its own. They hold the DWL slots, so a private
   class puts its first extra field at offset 30. */
#define DLGWINDOWEXTRA 30

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
/* Stands in the high word of the DM_GETDEFID answer when the low word is an identifier, which
   tells a default button apart from an answer of 0. */
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS      0x0001
#define DLGC_WANTTAB         0x0002
#define DLGC_WANTALLKEYS     0x0004
#define DLGC_WANTMESSAGE     0x0004
#define DLGC_HASSETSEL       0x0008
#define DLGC_DEFPUSHBUTTON   0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON     0x0040
#define DLGC_WANTCHARS       0x0080
#define DLGC_STATIC          0x0100
#define DLGC_BUTTON          0x2000

#define IDOK     1
#define IDCANCEL 2
#define IDABORT  3
#define IDRETRY  4
#define IDIGNORE 5
#define IDYES    6
#define IDNO     7

int  WINAPI DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
int  WINAPI DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
HWND WINAPI CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
void WINAPI EndDialog(HWND hwndDlg, int nResult);
BOOL WINAPI IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
LRESULT WINAPI DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
HWND WINAPI GetDlgItem(HWND hwndDlg, int idControl);
int  WINAPI GetDlgCtrlID(HWND hwnd);
int  WINAPI GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
void WINAPI SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
/* The result is unsigned even for fSigned: -5 comes back as 0xFFFB and needs a cast to SHORT. A 0
   may be a number or a failure, and lpfTranslated tells which. */
UINT WINAPI GetDlgItemInt(HWND hwndDlg, int idControl, BOOL FAR* lpfTranslated, BOOL fSigned);
void WINAPI SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned);
LRESULT WINAPI SendDlgItemMessage(HWND hwndDlg, int idControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
void WINAPI CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hwndDlg, int idButton);
HWND WINAPI GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND WINAPI GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
/* Converts in place from dialog units, a quarter of the base width and an eighth of the base
   height: with base units of 8 by 16, the point (10, 10) becomes (20, 20). */
void WINAPI MapDialogRect(HWND hwndDlg, LPRECT lprc);
DWORD WINAPI GetDialogBaseUnits(void);

/* ---- buttons ---- */
#define BS_PUSHBUTTON      0x00000000L
/* The values up to BS_OWNERDRAW are numbers in the low four bits, not flags: BS_AUTOCHECKBOX, 3,
   contains the bits of both 1 and 2. Compare (style & 0x0F); BS_LEFTTEXT is a real flag on top. */
#define BS_DEFPUSHBUTTON   0x00000001L
#define BS_CHECKBOX        0x00000002L
#define BS_AUTOCHECKBOX    0x00000003L
#define BS_RADIOBUTTON     0x00000004L
#define BS_3STATE          0x00000005L
#define BS_AUTO3STATE      0x00000006L
#define BS_GROUPBOX        0x00000007L
#define BS_USERBUTTON      0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW       0x0000000BL
#define BS_LEFTTEXT        0x00000020L
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BN_CLICKED       0
#define BN_PAINT         1
#define BN_HILITE        2
#define BN_UNHILITE      3
#define BN_DISABLE       4
#define BN_DOUBLECLICKED 5

/* ---- statics ---- */
#define SS_LEFT      0x00000000L
#define SS_CENTER    0x00000001L
#define SS_RIGHT     0x00000002L
/* A number, not SS_CENTER combined with SS_RIGHT, so compare the low bits of a static's style as a
   whole. SS_NOPREFIX is a separate flag. */
#define SS_ICON      0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_SIMPLE    0x0000000BL
#define SS_NOPREFIX  0x00000080L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

/* ---- edits ---- */
#define ES_LEFT        0x00000000L
#define ES_CENTER      0x00000001L
#define ES_RIGHT       0x00000002L
#define ES_MULTILINE   0x00000004L
#define ES_UPPERCASE   0x00000008L
#define ES_LOWERCASE   0x00000010L
#define ES_PASSWORD    0x00000020L
#define ES_AUTOVSCROLL 0x00000040L
#define ES_AUTOHSCROLL 0x00000080L
#define ES_NOHIDESEL   0x00000100L
#define ES_OEMCONVERT  0x00000400L
#define ES_READONLY    0x00000800L
#define EM_GETSEL         (WM_USER + 0)
#define EM_SETSEL         (WM_USER + 1)
#define EM_GETRECT        (WM_USER + 2)
#define EM_REPLACESEL     (WM_USER + 18)
#define EM_GETLINE        (WM_USER + 20)
#define EM_LIMITTEXT      (WM_USER + 21)
#define EM_CANUNDO        (WM_USER + 22)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
#define EM_GETPASSWORDCHAR (WM_USER + 36)
/* Arrives with WM_COMMAND in the high word of lParam; the low word is the control's window and
   wParam its identifier. */
#define EN_SETFOCUS  0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE    0x0300
#define EN_UPDATE    0x0400
#define EN_ERRSPACE  0x0500
#define EN_MAXTEXT   0x0501

/* ---- scroll codes ---- */
#define SB_LINEUP        0
#define SB_LINEDOWN      1
#define SB_PAGEUP        2
#define SB_PAGEDOWN      3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK    5
#define SB_TOP           6
#define SB_BOTTOM        7
#define SB_ENDSCROLL     8

/* ---- message boxes ---- */
#define MB_OK               0x0000
#define MB_OKCANCEL         0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL      0x0003
#define MB_YESNO            0x0004
#define MB_RETRYCANCEL      0x0005
/* Buttons, icon and default button are numbers in separate hexadecimal digits. MB_YESNO |
   MB_ICONQUESTION is 0x0024: this mask gives 4, and MB_ICONMASK gives 0x20. MB_ICONEXCLAMATION,
   0x30, has the bits of two other icons, so mask and compare. */
#define MB_TYPEMASK         0x000F
#define MB_ICONHAND         0x0010
#define MB_ICONSTOP         MB_ICONHAND
#define MB_ICONQUESTION     0x0020
#define MB_ICONEXCLAMATION  0x0030
#define MB_ICONASTERISK     0x0040
#define MB_ICONINFORMATION  MB_ICONASTERISK
#define MB_ICONMASK         0x00F0
#define MB_DEFBUTTON1       0x0000
#define MB_DEFBUTTON2       0x0100
#define MB_DEFBUTTON3       0x0200
#define MB_APPLMODAL        0x0000
#define MB_SYSTEMMODAL      0x1000
#define MB_TASKMODAL        0x2000
int  WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);
void WINAPI MessageBeep(UINT uAlert);

/* ---- text drawing (USER) ---- */
#define DT_TOP        0x0000
#define DT_LEFT       0x0000
#define DT_CENTER     0x0001
#define DT_RIGHT      0x0002
#define DT_VCENTER    0x0004
#define DT_BOTTOM     0x0008
#define DT_WORDBREAK  0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP     0x0100
/* Measures instead of drawing and writes the size into lprc, so that rectangle must be writable
   and hold the wanted width beforehand. */
#define DT_CALCRECT   0x0400
/* Set it for text that comes from the user or a file: without it "A&B" loses its ampersand and
   underlines the B. */
#define DT_NOPREFIX   0x0800
/* Filed under USER but GDI's here: it lays the text out with the DC's
 * selected font, which only GDI's text engine sees. */
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat);

/* ---- caret ---- */
BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP hbmp, int nWidth, int nHeight);
void WINAPI DestroyCaret(void);
void WINAPI SetCaretPos(int x, int y);
void WINAPI GetCaretPos(LPPOINT lppt);
void WINAPI ShowCaret(HWND hwnd);
/* Hiding accumulates: two calls need two ShowCaret calls before the caret is seen again. */
void WINAPI HideCaret(HWND hwnd);


/* ======================================================================
 * GDI
 * ====================================================================== */

#define WHITE_BRUSH         0
#define LTGRAY_BRUSH        1
#define GRAY_BRUSH          2
#define DKGRAY_BRUSH        3
#define BLACK_BRUSH         4
#define NULL_BRUSH          5
#define HOLLOW_BRUSH        NULL_BRUSH
#define WHITE_PEN           6
#define BLACK_PEN           7
#define NULL_PEN            8
#define OEM_FIXED_FONT      10
#define ANSI_FIXED_FONT     11
#define ANSI_VAR_FONT       12
#define SYSTEM_FONT         13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE     15
#define SYSTEM_FIXED_FONT   16
HGDIOBJ WINAPI GetStockObject(int fnObject);
/* Returns the object it replaces. Keep that and select it back before deleting your own, so that
   nothing is deleted while a DC still holds it. */
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL    WINAPI DeleteObject(HGDIOBJ hgdiobj);
int     WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject);

HDC  WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
int  WINAPI SaveDC(HDC hdc);
/* Takes the number SaveDC returned, or -1 for the latest save. Restoring an older state also
   discards the ones saved after it. */
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);

/* ---- bitmaps ---- */
typedef struct tagBITMAP {
    SHORT  bmType;
    SHORT  bmWidth;
    SHORT  bmHeight;
    /* Rows are padded to whole 16-bit words: 17 monochrome pixels need 3 bytes and take 4. */
    SHORT  bmWidthBytes;
    BYTE   bmPlanes;
    BYTE   bmBitsPixel;
    /* With 8-byte pointers this field starts at offset 16 and the record takes 24 bytes, so sizeof
       does not give BITMAP_RECORD_BYTES. */
    LPVOID bmBits;   /* the platform's 14-byte record holds a far pointer here */
} BITMAP, FAR* LPBITMAP;
/* GetObject's byte count for a BITMAP, as the platform we replace counts it */
#define BITMAP_RECORD_BYTES 14

/* Blue comes first, the reverse of a COLORREF. Read as a little-endian DWORD, an entry is
   0x00RRGGBB, the order the backend's pixels use. */
typedef struct tagRGBQUAD { BYTE rgbBlue; BYTE rgbGreen; BYTE rgbRed; BYTE rgbReserved; } RGBQUAD;
/* The fields add up to 40 bytes with no padding, so the record matches its form in a resource byte
   for byte. */
typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG  biWidth;
    LONG  biHeight;
    WORD  biPlanes;
    WORD  biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG  biXPelsPerMeter;
    LONG  biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, FAR* LPBITMAPINFOHEADER;
/* The array stands for a colour table of varying length. A full 16-colour table makes the record
   40 + 16 * 4 = 104 bytes, so do not copy it by sizeof. */
typedef struct tagBITMAPINFO { BITMAPINFOHEADER bmiHeader; RGBQUAD bmiColors[1]; } BITMAPINFO, FAR* LPBITMAPINFO;
#define BI_RGB  0L
#define BI_RLE8 1L
#define BI_RLE4 2L

HBITMAP WINAPI LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap);
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits, const void FAR* lpvBits);
/* Follows the DC's current bitmap. A fresh memory DC holds a monochrome one, so pass the window's
   DC to get a colour bitmap. */
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);

#define SRCCOPY     0x00CC0020L
/* Bits 16..23 of these codes are a truth table, found by applying the operation to pattern 0xF0,
   source 0xCC and destination 0xAA. Here 0xCC | 0xAA is 0xEE; for SRCAND 0xCC & 0xAA is 0x88. */
#define SRCPAINT    0x00EE0086L
#define SRCAND      0x008800C6L
#define SRCINVERT   0x00660046L
#define SRCERASE    0x00440328L
#define NOTSRCCOPY  0x00330008L
#define PATCOPY     0x00F00021L
#define PATINVERT   0x005A0049L
#define DSTINVERT   0x00550009L
#define BLACKNESS   0x00000042L
#define WHITENESS   0x00FF0062L
BOOL WINAPI BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight,
                   HDC hdcSrc, int nXSrc, int nYSrc, DWORD dwRop);
BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop);
COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos);
COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref);

/* ---- brushes and pens ---- */
#define PS_SOLID      0
#define PS_DASH       1
#define PS_DOT        2
#define PS_DASHDOT    3
#define PS_DASHDOTDOT 4
#define PS_NULL       5
#define PS_INSIDEFRAME 6
#define BS_SOLID  0
#define BS_NULL   1
#define BS_HOLLOW BS_NULL
/* On the host the fields align to 12 bytes, while the count for GetObject is 8, so use
   LOGBRUSH_RECORD_BYTES rather than sizeof. */
typedef struct tagLOGBRUSH { UINT lbStyle; COLORREF lbColor; SHORT lbHatch; } LOGBRUSH, FAR* LPLOGBRUSH;
/* The width is a POINT of which x counts and y is unused. */
typedef struct tagLOGPEN { UINT lopnStyle; POINT lopnWidth; COLORREF lopnColor; } LOGPEN, FAR* LPLOGPEN;
/* GetObject's byte counts for these records, as the platform we replace counts them */
#define LOGBRUSH_RECORD_BYTES 8
/* 2 + 4 + 4 bytes without padding; the host record is 12, because the colour aligns to offset 8. */
#define LOGPEN_RECORD_BYTES   10
/* Five SHORTs, eight BYTEs and the 32-byte face name make 10 + 8 + 32 = 50, which is the host's
   sizeof as well. */
#define LOGFONT_RECORD_BYTES  50
HBRUSH WINAPI CreateSolidBrush(COLORREF clrref);
HPEN   WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF clrref);

/* ---- mapping ---- */
#define MM_TEXT        1
/* From here to MM_TWIPS a unit is a physical length and y grows upwards, so drawing down the page
   takes negative y values. MM_TEXT has y growing downwards. */
#define MM_LOMETRIC    2
#define MM_HIMETRIC    3
#define MM_LOENGLISH   4
#define MM_HIENGLISH   5
#define MM_TWIPS       6
#define MM_ISOTROPIC   7
#define MM_ANISOTROPIC 8
int   WINAPI SetMapMode(HDC hdc, int fnMapMode);
int   WINAPI GetMapMode(HDC hdc);
/* Returns the previous origin packed as x low and y high; cast the halves to SHORT before handing
   them back to restore it. */
DWORD WINAPI SetViewportOrg(HDC hdc, int nXOrigin, int nYOrigin);
DWORD WINAPI SetViewportExt(HDC hdc, int nXExtent, int nYExtent);
DWORD WINAPI SetWindowOrg(HDC hdc, int nXOrigin, int nYOrigin);
/* Scale is viewport extent over window extent: 200 over 100 puts logical 10 at device 20. In
   MM_ISOTROPIC set this before the viewport extent, which is adjusted to keep both axes equal. */
DWORD WINAPI SetWindowExt(HDC hdc, int nXExtent, int nYExtent);
/* Converts in place. A RECT has the layout of two POINTs, so it can be converted with cPoints = 2. */
BOOL  WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int cPoints);
BOOL  WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int cPoints);

/* ---- lines and shapes ---- */
DWORD WINAPI MoveTo(HDC hdc, int nXPos, int nYPos);
/* The end point itself is not drawn, so joined segments do not paint their shared pixel twice; a
   lone line needs one step more. */
BOOL  WINAPI LineTo(HDC hdc, int nXEnd, int nYEnd);
BOOL  WINAPI Polygon(HDC hdc, const POINT FAR* lppt, int cPoints);
BOOL  WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);

/* ---- text ---- */
#define TRANSPARENT 1
#define OPAQUE      2
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetBkColor(HDC hdc);
int      WINAPI SetBkMode(HDC hdc, int fnBkMode);
/* Draws cbString characters and does not stop at a NUL, so the count must not include the
   terminator. */
BOOL     WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
/* Width in the low word, height in the high one. */
DWORD    WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);

/* Includes the terminating NUL, which leaves 31 characters for the name. */
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN     100
#define FW_LIGHT    300
#define FW_NORMAL   400
#define FW_MEDIUM   500
#define FW_SEMIBOLD 600
#define FW_BOLD     700
#define FW_HEAVY    900
#define ANSI_CHARSET    0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET     255
#define OUT_DEFAULT_PRECIS  0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY     0
#define PROOF_QUALITY       2
#define DEFAULT_PITCH  0
/* Pitch takes the low bits and family the high digit, so VARIABLE_PITCH | FF_SWISS is 0x22. Mind
   that 1 means fixed here, while bit 0 of tmPitchAndFamily means variable. */
#define FIXED_PITCH    1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN    0x10
#define FF_SWISS    0x20
#define FF_MODERN   0x30
typedef struct tagLOGFONT {
    /* A negative height asks for the character height, a positive one for the whole cell, which
       includes internal leading. With 3 pixels of leading, -13 and 16 ask for the same size. */
    SHORT lfHeight;
    SHORT lfWidth;
    SHORT lfEscapement;
    SHORT lfOrientation;
    SHORT lfWeight;
    BYTE  lfItalic;
    BYTE  lfUnderline;
    BYTE  lfStrikeOut;
    BYTE  lfCharSet;
    BYTE  lfOutPrecision;
    BYTE  lfClipPrecision;
    BYTE  lfQuality;
    BYTE  lfPitchAndFamily;
    char  lfFaceName[LF_FACESIZE];
} LOGFONT, FAR* LPLOGFONT;
HFONT WINAPI CreateFontIndirect(const LOGFONT FAR* lplf);
HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                        BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                        BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                        BYTE fbPitchAndFamily, LPCSTR lpszFace);

typedef struct tagTEXTMETRIC {
    /* Equals tmAscent + tmDescent and already includes tmInternalLeading. External leading is not
       in it, so lines are spaced tmHeight + tmExternalLeading apart. */
    SHORT tmHeight;
    SHORT tmAscent;
    SHORT tmDescent;
    SHORT tmInternalLeading;
    SHORT tmExternalLeading;
    SHORT tmAveCharWidth;
    SHORT tmMaxCharWidth;
    SHORT tmWeight;
    BYTE  tmItalic;
    BYTE  tmUnderlined;
    BYTE  tmStruckOut;
    BYTE  tmFirstChar;
    BYTE  tmLastChar;
    BYTE  tmDefaultChar;
    BYTE  tmBreakChar;
    BYTE  tmPitchAndFamily;   /* bit 0 set: variable pitch, as the platform has it */
    BYTE  tmCharSet;
    SHORT tmOverhang;
    SHORT tmDigitizedAspectX;
    SHORT tmDigitizedAspectY;
} TEXTMETRIC, FAR* LPTEXTMETRIC;
BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm);

/* ---- disabled text: the string, or what the procedure draws, greyed ---- */
typedef BOOL (CALLBACK* GRAYSTRINGPROC)(HDC hdc, LPARAM lpData, int cch);
/* lpData is an LPARAM, so a string passed through it has to be a segmented value from MapLS, as
   with a message parameter. */
BOOL WINAPI GrayString(HDC hdc, HBRUSH hbr, GRAYSTRINGPROC gsprc, LPARAM lpData, int cch,
                       int x, int y, int cx, int cy);

/* ======================================================================
 * WINHELP: the help engine
 * ====================================================================== */

#define HELP_CONTEXT      0x0001
#define HELP_QUIT         0x0002
#define HELP_INDEX        0x0003
/* Same value as HELP_INDEX, so the two cannot be told apart on arrival. */
#define HELP_CONTENTS     0x0003
#define HELP_HELPONHELP   0x0004
#define HELP_SETINDEX     0x0005
#define HELP_CONTEXTPOPUP 0x0008
BOOL WINAPI WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData);

/* ======================================================================
 * MMSYSTEM
 * ====================================================================== */

#define SND_SYNC      0x0000
#define SND_ASYNC     0x0001
#define SND_NODEFAULT 0x0002
/* Makes lpszSoundName the address of a sound's bytes instead of a name. Combined with SND_ASYNC,
   those bytes must stay in place until the sound ends. */
#define SND_MEMORY    0x0004
/* Needs SND_ASYNC as well, since a looping sound would otherwise not let the call return; a later
   call with a null name stops it. */
#define SND_LOOP      0x0008
#define SND_NOSTOP    0x0010
BOOL WINAPI sndPlaySound(LPCSTR lpszSoundName, UINT fuOptions);

/* ======================================================================
 * Pen extensions
 * ====================================================================== */

#define RPA_DEFAULT 0x0001
/* The type to cast GetProcAddress's result to for RegisterPenApp. fRegister is non-zero to
   register and 0 to undo it, so a program that registers calls it again before it ends. */
typedef void (WINAPI* REGISTERPENAPPPROC)(UINT wFlags, BOOL fRegister);

#ifdef __cplusplus
}
#endif

#endif /* WIN16_WINDOWS_H */
