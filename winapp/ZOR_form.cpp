#include "winapp/ZOR_form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

#include "core/Execute.h"
#include "core/SettingsLocation.h"
#include "core/LayerPreviewText.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/UiHooks.h"
#include "core/PanelPlacement.h"
#include "core/PanelRoom.h"
#include "core/WindowDesign.h"
#include "core/WindowPlace.h"
#include "winapp/BusyCursor.h"
#include "winapp/ControlText.h"
#include "winapp/Screens.h"
#include "winapp/TabMovesOn.h"
#include "winapp/UiFont.h"
#include "winapp/WinHooks.h"

namespace winapp {

using platform::win32::Widen;

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmZOR";
// System menu and minimise, no maximise; resizable.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
constexpr int kCheckBoxHeight = 17;
constexpr int kGenerateId = 100, kCloseId = 101;
// The command that opens the layer panel (F2 and the layer box's context menu).
constexpr int kLayerPanelId = 102;
// Alt+B: the focus to the panel's maker row.
constexpr int kMakerRowKeyId = 103;
constexpr UINT_PTR kPreviewTimer = 1;
// One refresh for a burst of keystrokes in the folder box or of ticks.
constexpr UINT kPreviewDelayMilliseconds = 150;
// The bevel is drawn as a line along the bottom edge of its designed box.
constexpr int kBevelLine = 2;

// Tab follows the order of the window's children, so the tab stops are made first, in tab
// order; then the rest, and the group boxes last, so that they lie beneath the controls they
// frame.
std::vector<const TDesignedControl*> CreationOrder() {
  std::vector<const TDesignedControl*> order = TabChain();
  for (const TDesignedControl& c : DesignedControls())
    if (c.tab == kNoTabStop && c.kind != TControlKind::GroupBox) order.push_back(&c);
  for (const TDesignedControl& c : DesignedControls())
    if (c.kind == TControlKind::GroupBox) order.push_back(&c);
  return order;
}

TExtent OuterExtent(TExtent client) {
  RECT r{0, 0, client.width, client.height};
  AdjustWindowRectEx(&r, kWindowStyle, FALSE, 0);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

TfrmZOR::TfrmZOR(std::string executablePath, THooks hooks)
    : executablePath_(std::move(executablePath)), hooks_(hooks), clock_(platform::LocalNow) {}

TfrmZOR::~TfrmZOR() {
  if (IsWindow(frmZOR_)) {
    // Every way out ends here at the latest, while every control still exists.
    if (runState_.TakeClosingWork()) Guarded([this] { FormDestroy(); });
    layerPanel_.reset();
    edtPath.reset();
    SetWindowLongPtrW(frmZOR_, GWLP_USERDATA, 0);
    DestroyWindow(frmZOR_);
  }
  if (hooks_ == THooks::Install) RemoveWinHooks();
}

void TfrmZOR::RegisterWindowClass() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, kWindowClass, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;  // every control may move when the size changes
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kWindowClass;
  // The application icon of the executable's resources (none in a test program).
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), 0));
  RegisterClassExW(&wc);
}

void TfrmZOR::Create() {
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_STANDARD_CLASSES | ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS;
  InitCommonControlsEx(&icc);
  RegisterWindowClass();
  font_ = CreateWindowFont();
  const TExtent outer = OuterExtent(kDesignedClient);
  frmZOR_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Widen(kWindowDesign.caption).c_str(), kWindowStyle,
                            kWindowDesign.left, kWindowDesign.top, outer.width, outer.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (frmZOR_ == nullptr) throw Exception("Cannot create the main window.");
  if (hooks_ == THooks::Install) {
    InstallWinHooks(Widen(platform::ApplicationTitle(executablePath_)), frmZOR_);
  }
  CreateControls();
  LayOut();
  CreatePreview();
  SetFocus(controls_.at(kWindowDesign.focus));
  Guarded([this] { FormCreate(); });
  MoveToRememberedPlace();
}

void TfrmZOR::Show(int showCommand) {
  ShowWindow(frmZOR_, showCommand);
  UpdateWindow(frmZOR_);
  SetFocus(controls_.at(kWindowDesign.focus));
  // The panel the user left open comes back beside the window, without taking the focus.
  if (rememberedPanel_.value_or(false)) OpenLayerPanel(false);
}

TScreenRect TfrmZOR::FrameFor(const TScreenRect& place) const {
  const TExtent outer = OuterExtent({place.width, place.height});
  return {place.left, place.top, outer.width, outer.height};
}

void TfrmZOR::MoveToRememberedPlace() {
  if (!rememberedPlace_) return;
  const TScreenRect frame = FrameFor(*rememberedPlace_);
  if (!PlaceFitsOnAScreen(*rememberedPlace_, frame, WorkAreas())) return;  // the designed place stays
  SetWindowPos(frmZOR_, nullptr, frame.left, frame.top, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TScreenRect TfrmZOR::CurrentPlace() const {
  // Stepped aside for the open panel, the place it goes back to when the panel closes.
  if (beforePanel_ && FrameOf(frmZOR_) == beforePanel_->aside) return beforePanel_->place;
  // Minimised or maximised, the place it goes back to.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT outer;
  if ((IsIconic(frmZOR_) || IsZoomed(frmZOR_)) && GetWindowPlacement(frmZOR_, &placement))
    outer = placement.rcNormalPosition;
  else
    GetWindowRect(frmZOR_, &outer);
  const TExtent frame = OuterExtent({0, 0});
  return {outer.left, outer.top, outer.right - outer.left - frame.width, outer.bottom - outer.top - frame.height};
}

HWND TfrmZOR::MakeControl(const wchar_t* kind, const std::wstring& text, DWORD style, DWORD exStyle) {
  const int id = nextId_++;
  HWND control = CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                 frmZOR_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

int TfrmZOR::NaturalHeight() const {
  // An edit's height for the font: the text, its margins and the sunken border.
  HDC dc = GetDC(frmZOR_);
  HGDIOBJ old = SelectObject(dc, font_.get());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(frmZOR_, dc);
  return tm.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 4;
}

HWND TfrmZOR::MakeControl(const TDesignedControl& c) {
  const std::wstring caption = Widen(c.caption);
  const DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
  switch (c.kind) {
    case TControlKind::GroupBox:
      // WS_CLIPSIBLINGS keeps it from painting over the controls it frames.
      return MakeControl(L"BUTTON", caption, BS_GROUPBOX | WS_CLIPSIBLINGS);
    case TControlKind::Label: return MakeControl(L"STATIC", caption, SS_LEFT | (c.enabled ? 0 : WS_DISABLED));
    case TControlKind::FolderBox:
      edtPath = std::make_unique<TFolderBox>(frmZOR_, nextId_++, font_.get());
      return edtPath->Handle();
    case TControlKind::CheckBox: return MakeControl(L"BUTTON", caption, WS_TABSTOP | BS_AUTOCHECKBOX);
    case TControlKind::Edit: return MakeControl(L"EDIT", L"", edit, WS_EX_CLIENTEDGE);
    case TControlKind::Memo: {
      // Word-wrapping: no horizontal scrolling, so the control breaks lines at its width.
      HWND memo = MakeControl(L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                              WS_EX_CLIENTEDGE);
      SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
      LetTabMoveOn(memo);
      return memo;
    }
    case TControlKind::Bevel: return MakeControl(L"STATIC", L"", SS_ETCHEDHORZ);
    case TControlKind::Button: return MakeControl(L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON);
  }
  throw Exception("a control kind without a window class");
}

void TfrmZOR::CreateControls() {
  for (const TDesignedControl* c : CreationOrder()) controls_[c->name] = MakeControl(*c);
  BindControls();
  SetWindowLongPtrW(edtClose, GWLP_ID, kCloseId);
  SetWindowLongPtrW(edtGenerate, GWLP_ID, kGenerateId);
  LayOutDesign();
}

void TfrmZOR::BindControls() {
  for (auto [member, name] : {std::pair{&cxGroupBox1, "cxGroupBox1"}, {&cxGroupBox2, "cxGroupBox2"},
                              {&cxGroupBox3, "cxGroupBox3"}, {&Label1, "Label1"}, {&Label2, "Label2"},
                              {&Label3, "Label3"}, {&Label4, "Label4"}, {&Label5, "Label5"}, {&Label6, "Label6"},
                              {&Label7, "Label7"}, {&Label8, "Label8"}, {&chkZIP, "chkZIP"},
                              {&edtPerson, "edtPerson"}, {&edtTel, "edtTel"}, {&edtQQ, "edtQQ"},
                              {&edtPostcode, "edtPostcode"}, {&edtAddress, "edtAddress"}, {&edtMemo, "edtMemo"},
                              {&Bevel1, "Bevel1"}, {&edtGenerate, "edtGenerate"}, {&edtClose, "edtClose"}})
    *member = controls_.at(name);
  for (size_t i = 0; i < kLayerCount; ++i) chkLayers[i] = controls_.at(std::string("chk") + kLayerCodes[i].code);
}

TBounds TfrmZOR::DesignedBounds(const TDesignedControl& c, int editHeight) const {
  if (c.kind == TControlKind::Bevel) return {c.left, c.top + c.height - kBevelLine, c.width, kBevelLine};
  int height = c.height;
  if (height == kNaturalHeight) height = c.kind == TControlKind::CheckBox ? kCheckBoxHeight : editHeight;
  return {c.left, c.top, c.width, height};
}

void TfrmZOR::LayOutDesign() {
  const int editHeight = NaturalHeight();
  areas_.push_back({nullptr, {0, 0, kDesignedClient.width, kDesignedClient.height}, akLeft | akTop,
                    TAnchorLayout(kDesignedClient)});
  std::map<std::string, size_t> areaOf{{"", 0}};
  for (const TDesignedControl& c : DesignedControls()) {
    const TBounds at = DesignedBounds(c, editHeight);
    areas_[areaOf.at(c.parent)].layout.Add(controls_.at(c.name), at, c.anchors);
    if (c.kind != TControlKind::GroupBox) continue;
    areaOf[c.name] = areas_.size();
    areas_.push_back({controls_.at(c.name), at, c.anchors, TAnchorLayout({at.width, at.height})});
  }
}

void TfrmZOR::LayOut() {
  if (areas_.empty()) return;
  RECT client;
  GetClientRect(frmZOR_, &client);
  const TExtent now{client.right, client.bottom};
  if (now.width == 0 && now.height == 0) return;  // minimised
  for (const TArea& area : areas_) {
    const TBounds at = area.box == nullptr ? TBounds{0, 0, now.width, now.height}
                                           : Anchored(area.designed, kDesignedClient, now, area.anchors);
    area.layout.Apply(at);
  }
  // The group boxes' old frames and the places the controls left must go as well.
  RedrawWindow(frmZOR_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TfrmZOR::CreatePreview() {
  ACCEL keys[] = {{FVIRTKEY, VK_F2, kLayerPanelId}, {FVIRTKEY | FALT, 'B', kMakerRowKeyId}};
  keys_.reset(CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
  layerTips_ = std::make_unique<TLayerTips>(frmZOR_, chkLayers);
}

void TfrmZOR::SchedulePreview() { SetTimer(frmZOR_, kPreviewTimer, kPreviewDelayMilliseconds, nullptr); }

void TfrmZOR::RefreshPreview() {
  if (runState_.Busy() || layerTips_ == nullptr) return;  // during a run, or before the controls exist
  KillTimer(frmZOR_, kPreviewTimer);
  const std::string folder = edtPath->Path();
  std::optional<TLayerPreview> preview;
  if (!folder.empty()) preview = PreviewLayers(Request());  // the Execute the button would run now
  const TLayerPreview* shown = preview ? &*preview : nullptr;
  layerTips_->Show(shown);
  if (layerPanel_ != nullptr) ShowPanelPreview(shown);
  ShowBoardInPanel(folder, shown);
}

void TfrmZOR::ShowBoardInPanel(const std::string& folder, const TLayerPreview* preview) {
  // The panel draws only while open: closed, the window does no more than it was designed to.
  if (layerPanel_ != nullptr) layerPanel_->ShowBoard(folder, preview);
}

TScreenRect TfrmZOR::Buttons() const {
  RECT generate, close, buttons;
  GetWindowRect(edtGenerate, &generate);
  GetWindowRect(edtClose, &close);
  UnionRect(&buttons, &generate, &close);
  return ScreenRectOf(buttons);
}

TScreenRect TfrmZOR::PanelPlace() const {
  return PlacePanel(WorkAreaOf(frmZOR_), FrameOf(frmZOR_), Buttons(), layerPanel_->WantedFrame(),
                    layerPanel_->SmallestFrame());
}

void TfrmZOR::OpenPanelWithRoom(bool activate) {
  const TScreenRect frame = FrameOf(frmZOR_);
  const TPanelLayout layout =
      LayOutPanel(WorkAreaOf(frmZOR_), frame, Buttons(), layerPanel_->WantedFrame(), layerPanel_->SmallestFrame());
  if (layout.window != frame && !IsIconic(frmZOR_) && !IsZoomed(frmZOR_)) {
    beforePanel_ = TPlaceBeforePanel{frame, CurrentPlace(), layout.window};
    SetWindowPos(frmZOR_, nullptr, layout.window.left, layout.window.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  layerPanel_->Open(layout.panel, activate);
}

void TfrmZOR::PanelClosed() {
  if (!beforePanel_) return;
  const TScreenRect to = WindowPlaceOnClosing(beforePanel_->frame, beforePanel_->aside, FrameOf(frmZOR_));
  beforePanel_.reset();
  if (!IsIconic(frmZOR_) && !IsZoomed(frmZOR_))
    SetWindowPos(frmZOR_, nullptr, to.left, to.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmZOR::KeepPanelClear() {
  if (layerPanel_ == nullptr || !layerPanel_->IsOpen() || IsIconic(frmZOR_)) return;
  if (PanelNeedsPlacing(WorkAreaOf(frmZOR_), Buttons(), FrameOf(layerPanel_->Handle())))
    layerPanel_->Open(PanelPlace(), false);
}

TLayerPanel& TfrmZOR::OpenLayerPanel(bool activate) {
  if (layerPanel_ == nullptr) {
    TLayerPanel::TEvents events;
    events.recognitionSwitched = [this](bool on) { SetRecognitionMode(on); };
    events.activated = [this] { SchedulePreview(); };
    events.makerChosen = [this](std::size_t index) { Guarded([this, index] { ChooseMaker(index); }); };
    events.closed = [this] { PanelClosed(); };
    layerPanel_ = std::make_unique<TLayerPanel>(frmZOR_, font_.get(), std::move(events));
    layerPanel_->MakerRow().SetChoices(makers_.Choices(), makers_.Index());
  }
  layerPanel_->ShowRecognition(RecognitionMode());
  Guarded([this] { RefreshPreview(); });
  // Open already, the panel is placed beside the window where it stands now.
  if (layerPanel_->IsOpen()) layerPanel_->Open(PanelPlace(), activate);
  else OpenPanelWithRoom(activate);
  return *layerPanel_;
}

void TfrmZOR::SetRecognitionMode(bool on) {
  recognise_ = on;
  if (layerPanel_ != nullptr) layerPanel_->ShowRecognition(on);
  Guarded([this] { RefreshPreview(); });
}

void TfrmZOR::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp), code = HIWORD(wp);
  // Neither button is a default or cancel button: Enter and Escape (IDOK, IDCANCEL) do nothing.
  if (code == BN_CLICKED && id == kGenerateId) edtGenerateClick();
  if (code == BN_CLICKED && id == kCloseId) edtCloseClick();
  // From the menu (code 0) or the key table (code 1); ignored during a run.
  if (id == kLayerPanelId && lp == 0 && !runState_.Busy()) OpenLayerPanel();
  if (id == kMakerRowKeyId && lp == 0) FocusMakerRow();
  const HWND from = reinterpret_cast<HWND>(lp);
  // The checks judge the archive's name too.
  if (code == EN_CHANGE && (from == edtPath->Handle() || from == edtPerson)) SchedulePreview();
  if (code == BN_CLICKED && from == chkZIP) SchedulePreview();
  if (code == BN_CLICKED && std::find(chkLayers.begin(), chkLayers.end(), from) != chkLayers.end())
    SchedulePreview();
}

bool TfrmZOR::InLayerBox(HWND on, LPARAM at) const {
  if (std::find(chkLayers.begin(), chkLayers.end(), on) != chkLayers.end()) return true;
  // A group box lets the mouse through to the window beneath: the click's place decides.
  RECT box;
  GetWindowRect(cxGroupBox1, &box);
  const POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  return (on == frmZOR_ || on == cxGroupBox1) && PtInRect(&box, where);
}

void TfrmZOR::ShowLayerMenu(LPARAM at) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kLayerPanelId, (Widen(kLayerPanelTitle) + L"…\tF2").c_str());
  POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (where.x == -1 && where.y == -1) {  // from the keyboard: at the layer box
    RECT box;
    GetWindowRect(cxGroupBox1, &box);
    where = {box.left, box.top};
  }
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, where.x, where.y, 0, frmZOR_, nullptr);
  DestroyMenu(menu);
}

void TfrmZOR::edtCloseClick() {
  // As the title-bar close: during a run the window closes when the run ends.
  if (runState_.MayClose()) PostMessageW(frmZOR_, WM_CLOSE, 0, 0);
}

void TfrmZOR::edtGenerateClick() {
  if (!runState_.BeginRun()) return;
  Guarded([this] { Execute(); });
  const bool closeAsked = runState_.EndRun();
  SchedulePreview();  // the files of the folder have changed
  if (closeAsked) PostMessageW(frmZOR_, WM_CLOSE, 0, 0);
}

void TfrmZOR::OnClose() {
  if (!runState_.MayClose()) return;
  if (runState_.TakeClosingWork()) Guarded([this] { FormDestroy(); });
  DestroyWindow(frmZOR_);
}

void TfrmZOR::FormCreate() {
  settingsLocation_ = WindowSettingsLocation(executablePath_);
  makers_.SetSettingsFile(settingsLocation_.file);
  LoadSettings();
}

void TfrmZOR::FormDestroy() { SaveSettings(); }

void TfrmZOR::Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    platform::ShowError(e.what());
  }
}

LRESULT TfrmZOR::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // Moved or resized: an open panel must still keep clear of the buttons, where the
      // default handling's WM_SIZE has laid them out.
      const LRESULT result = DefWindowProcW(frmZOR_, msg, wp, lp);
      KeepPanelClear();
      return result;
    }
    case WM_GETMINMAXINFO: {
      // The designed size is the smallest at which no two controls overlap.
      const TExtent outer = OuterExtent(kDesignedClient);
      reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {outer.width, outer.height};
      return 0;
    }
    case WM_COMMAND:
      OnCommand(wp, lp);
      return 0;
    case WM_TIMER:
      if (wp == kPreviewTimer) Guarded([this] { RefreshPreview(); });
      return 0;
    case WM_CONTEXTMENU:
      if (InLayerBox(reinterpret_cast<HWND>(wp), lp)) {
        ShowLayerMenu(lp);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // Labels and check boxes show the window's face behind them.
      HDC dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(IsWindowEnabled(reinterpret_cast<HWND>(lp)) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
      if (ClaimCursorWhenBusy()) return TRUE;
      break;
    case WM_ACTIVATE:
      // Files may have changed while the user was elsewhere.
      if (LOWORD(wp) != WA_INACTIVE) SchedulePreview();
      // Back to the control that had the focus when the window was left.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(frmZOR_, focus)) lastFocus_ = focus;
      } else if (IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      if (runState_.TakeClosingWork()) Guarded([this] { FormDestroy(); });
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(frmZOR_, msg, wp, lp);
}

LRESULT CALLBACK TfrmZOR::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TfrmZOR*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->frmZOR_ = wnd;
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TfrmZOR*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(wnd, msg, wp, lp);
  return self->HandleMessage(msg, wp, lp);
}

}  // namespace winapp
