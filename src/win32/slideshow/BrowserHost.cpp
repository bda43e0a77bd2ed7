/*
 * Embeds the WebBrowser OLE control in a window and drives it. The host creates the control
 * through COM, hands it a Site object that answers its container queries, activates it in place at
 * the host's bounds and keeps its IWebBrowser2 interface for navigation. Bounds changes go both to
 * the Site, which reports them when the control asks for its window context, and to the control's
 * in-place object. When any creation step fails the host drops the control, and each later call
 * that needs it does nothing.
 */
#include "win32/slideshow/BrowserHost.h"

#include <cstdio>

#include "base/AppError.h"
#include "base/SystemErrorText.h"
#include "base/WideText.h"

namespace brisander {
namespace {

// The WebBrowser control and its automation interface.
constexpr CLSID kClsidWebBrowser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
constexpr IID kIidWebBrowser2 = {
    0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

// The system's text for a failing result, as the class library words an
// OLE error when the system has none.
std::string ComErrorText(HRESULT result) {
  // The HRESULT goes to the system's message lookup unchanged; a code with no system text becomes
  // "OLE-Fehler" followed by eight hex digits.
  std::string text = SystemErrorText(static_cast<uint32_t>(result));
  if (text.empty()) {
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "OLE-Fehler %.8X", static_cast<unsigned>(result));
    text = fallback;
  }
  return text;
}

void CheckResult(HRESULT result) {
  if (FAILED(result)) throw AppError(ComErrorText(result));
}

// A BSTR of the program's text, owned for one call.
class TextBstr {
 public:
  // Converts to UTF-16 and copies with an explicit length, so the BSTR carries the exact character
  // count; a failed allocation raises an AppError with the out-of-memory text.
  explicit TextBstr(const std::string& text) {
    const std::wstring wide = Wide(text);
    value_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!value_) throw AppError(ComErrorText(E_OUTOFMEMORY));
  }
  ~TextBstr() { SysFreeString(value_); }
  TextBstr(const TextBstr&) = delete;
  TextBstr& operator=(const TextBstr&) = delete;
  BSTR get() const { return value_; }

 private:
  BSTR value_ = nullptr;
};

}  // namespace

// The container side of the control: the client site, the in-place site and
// the frame, all answered by the one window. The control keeps references
// to it while it lives; the host holds the first one.
class BrowserHost::Site final : public IOleClientSite,
                                public IOleInPlaceSite,
                                public IOleInPlaceFrame {
 public:
  Site(HWND window, const RECT& bounds) : window_(window), bounds_(bounds) {}
  void SetBounds(const RECT& bounds) { bounds_ = bounds; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // Each interface is served by the base class that implements it: IOleWindow maps to the
    // in-place site and IOleInPlaceUIWindow to the frame, and both reach the one GetWindow.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
      *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
      *object = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame))
      *object = static_cast<IOleInPlaceFrame*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    // Every successful query adds a reference for the caller to release, as COM requires of
    // QueryInterface.
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG left = --references_;
    // The site deletes itself when the last reference goes; the destructor is private, so Release
    // is the only way it ends.
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    // There is no container, so the control gets no object to enumerate its siblings through.
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, for the in-place site and the frame alike
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    // Position and clip are both the current bounds, the ones last passed to SetBounds.
    if (!frame || !document || !position || !clip || !info) return E_POINTER;
    *frame = this;
    // The frame handed out is this same object, with a reference added for the caller; there is no
    // separate document window.
    AddRef();
    *document = nullptr;
    *position = bounds_;
    *clip = bounds_;
    info->fMDIApp = FALSE;
    info->hwndFrame = window_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow, IOleInPlaceFrame: no tool space, menus or status.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return OLE_E_INVALIDRECT; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control that the keystroke is not an accelerator of the frame.
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  ~Site() = default;

  // Starts at one: that reference is the one the host's ComPtr takes over through Attach.
  ULONG references_ = 1;
  HWND window_;
  RECT bounds_;
};

BrowserHost::BrowserHost(HWND window, const RECT& bounds) : bounds_(bounds) {
  // Attach takes over the site's initial reference without adding another.
  site_.Attach(new Site(window, bounds));
  Create(window);
}

BrowserHost::~BrowserHost() { Close(); }

void BrowserHost::Create(HWND window) {
  // When the control class cannot be created the host stays empty and returns without raising.
  if (FAILED(CoCreateInstance(kClsidWebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(object_.ReleaseAndGetAddressOf())))) {
    object_.Reset();
    return;
  }
  // In place, not UI-active: the control takes no keyboard focus.
  if (FAILED(object_->SetClientSite(site_.Get())) ||
      FAILED(
          object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, window, &bounds_)) ||
      FAILED(object_->QueryInterface(
          kIidWebBrowser2, reinterpret_cast<void**>(browser_.ReleaseAndGetAddressOf())))) {
    // A half set-up control is closed, which also detaches the site and drops both interface
    // pointers.
    Close();
    return;
  }
  // The bounds reach the in-place object once activation has happened; the control then stays
  // hidden until Show.
  SetBounds(bounds_);
  SetControlVisible(false);
}

void BrowserHost::Show() { SetControlVisible(true); }

void BrowserHost::SetControlVisible(bool visible) {
  Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlace;
  HWND control = nullptr;
  // The control's own window comes from its in-place object; SW_SHOWNA shows it without activating
  // it, so the keyboard focus stays where it is.
  if (object_ && SUCCEEDED(object_.As(&inPlace)) && SUCCEEDED(inPlace->GetWindow(&control)))
    ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

// The control lets go of our site before the last references go.
void BrowserHost::Close() {
  // Without an object the rest is skipped, so closing a second time, or after a failed creation,
  // does nothing.
  browser_.Reset();
  if (!object_) return;
  object_->Close(OLECLOSE_NOSAVE);
  object_->SetClientSite(nullptr);
  object_.Reset();
}

void BrowserHost::SetBounds(const RECT& bounds) {
  bounds_ = bounds;
  site_->SetBounds(bounds);
  Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlace;
  // The in-place object gets the same rectangle for position and clip; without a control only the
  // stored bounds change.
  if (object_ && SUCCEEDED(object_.As(&inPlace))) inPlace->SetObjectRects(&bounds_, &bounds_);
}

void BrowserHost::SetClientWidth(int32_t width) {
  RECT bounds = bounds_;
  // Keeps the left edge and moves the right one; e.g. bounds from 10 to 110 with a width of 300
  // become 10 to 310.
  bounds.right = bounds.left + width;
  SetBounds(bounds);
}

void BrowserHost::Navigate(const std::string& path) {
  // Without a control navigation returns at once, so the show goes on with an empty host.
  if (!browser_) return;
  TextBstr url(path);
  // One empty VARIANT serves for the flags, target frame, post data and headers, so the control
  // uses its defaults for each.
  VARIANT empty;
  VariantInit(&empty);
  CheckResult(browser_->Navigate(url.get(), &empty, &empty, &empty, &empty));
}

}  // namespace brisander
