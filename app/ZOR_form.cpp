/*
 * Builds the main window from the design table: it makes each designed control, binds them to
 * named members, sets the tab order and focus, then reads the settings and moves to a remembered
 * place if that place fits on a screen. A single-shot 150 ms timer merges changes to the folder,
 * the layer ticks, the archive box and the person's name into one RefreshPreview, which marks the
 * ticks and feeds the optional layer panel. Opening the panel may move the window aside, recorded
 * in beforePanel_, and PanelClosed moves it back; move and resize events re-place an open panel.
 * Generate and Close go through runState_, so a close asked for during a run waits for the run to
 * end, and the settings are saved through FormDestroy from closeEvent or the destructor.
 */
#include "app/ZOR_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <map>
#include <stdexcept>

#include "app/Anchors.h"
#include "app/GuiHooks.h"
#include "app/LayerMarks.h"
#include "core/ErrorBoxText.h"
#include "core/LayerPreview.h"
#include "core/LayerPreviewText.h"
#include "core/LayerCodes.h"
#include "core/PanelPlacement.h"
#include "core/PanelRoom.h"
#include "core/WindowDesign.h"
#include "core/WindowPlace.h"
#include "app/Skin.h"
#include "platform/Paths.h"
#include "platform/UiHooks.h"

namespace {

// Turns a UTF-8 literal into a QString; used for the panel title and its ellipsis.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The widget's own preferred height, used for designed controls whose height is kNaturalHeight.
int NaturalHeight(QWidget* w) { return w->sizeHint().height(); }

// Copies a Qt rectangle into the core's rectangle type, field for field: x, y, width, height.
TScreenRect ScreenRectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

// clock_ starts as the local clock; SetClock can replace it later.
TfrmZOR::TfrmZOR(const std::string& executablePath, QWidget* parent)
    : QWidget(parent), executablePath_(executablePath), clock_(platform::LocalNow) {
  setObjectName("frmZOR");
  setWindowTitle(QString::fromUtf8(kWindowDesign.caption));
  // System menu and minimise, no maximise; resizable.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(SkinFont());
  setStyleSheet(SkinStyleSheet());
  setAttribute(Qt::WA_StyledBackground);
  // The designed place comes first; MoveToRememberedPlace at the end of the constructor may
  // replace it.
  move(kWindowDesign.left, kWindowDesign.top);
  resize(kWindowDesign.clientWidth, kWindowDesign.clientHeight);
  // The designed client size is the smallest at which no two controls overlap.
  setMinimumSize(kWindowDesign.clientWidth, kWindowDesign.clientHeight);
  // CreatePreview connects to controls that CreateControls binds, and SetTabOrder and the focus
  // look controls up by name, so this order is needed; a designed name missing from controls_
  // makes at() throw.
  CreateControls();
  CreatePreview();
  SetTabOrder();
  controls_.at(kWindowDesign.focus)->setFocus();
  // FormCreate reads the settings file, where the remembered place comes from, so the move must
  // follow it; an exception there shows the error box and the window keeps its designed place.
  Guarded([this] { FormCreate(); });
  MoveToRememberedPlace();
}

void TfrmZOR::MoveToRememberedPlace() {
  // Nothing was remembered: the designed place stays.
  if (!rememberedPlace_) return;
  // Before the first show the frame is not known yet: the place itself stands for it.
  std::vector<TScreenRect> workAreas;
  // availableGeometry leaves out the parts of each screen the system reserves, so the place is
  // judged against usable areas only.
  for (const QScreen* screen : QGuiApplication::screens())
    workAreas.push_back(ScreenRectOf(screen->availableGeometry()));
  if (!PlaceFitsOnAScreen(*rememberedPlace_, *rememberedPlace_, workAreas)) return;  // the designed place stays
  move(rememberedPlace_->left, rememberedPlace_->top);
  resize(rememberedPlace_->width, rememberedPlace_->height);
}

// Gives the place to record. The first test is exact equality: if the user has moved the window
// since it stepped aside, its present place is reported instead.
TScreenRect TfrmZOR::CurrentPlace() const {
  // Stepped aside for the open panel, the place it goes back to when the panel closes.
  if (beforePanel_ && ScreenRectOf(frameGeometry()) == beforePanel_->aside) return beforePanel_->place;
  // Minimised or maximised, the place it goes back to.
  if (isMinimized() || isMaximized()) return ScreenRectOf(normalGeometry());
  // The frame's top-left (pos) with the client size, as the header defines a place.
  return {pos().x(), pos().y(), width(), height()};
}

void TfrmZOR::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // showEvent also fires on later shows, such as after a restore; only the first may reopen the
  // remembered panel.
  if (shown_) return;
  shown_ = true;
  // The panel the user left open comes back beside the window, without taking the focus,
  // once the window stands where it will be shown.
  if (rememberedPanel_.value_or(false))
    QTimer::singleShot(0, this, [this] { OpenLayerPanel(false); });
}

TfrmZOR::~TfrmZOR() {
  // Every way out ends here at the latest, while every control still exists.
  if (runState_.TakeClosingWork()) Guarded([this] { FormDestroy(); });
}

QWidget* TfrmZOR::MakeControl(const TDesignedControl& c, QWidget* parent) {
  const QString caption = QString::fromUtf8(c.caption.c_str());
  switch (c.kind) {
    case TControlKind::GroupBox: return new QGroupBox(caption, parent);
    case TControlKind::Label: return new QLabel(caption, parent);
    case TControlKind::FolderBox: return new TShellComboBox(parent);
    case TControlKind::CheckBox: return new QCheckBox(caption, parent);
    case TControlKind::Edit: return new QLineEdit(parent);
    case TControlKind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      // Tab moves on to the next control, as everywhere else in the window; a tab character
      // would only end up in the contact sheet.
      memo->setTabChangesFocus(true);
      return memo;
    }
    case TControlKind::Bevel: return new TBevel(parent);
    case TControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      // Neither button is default or auto-default; the test checks both flags on both buttons.
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
  }
  // Reached only for a kind outside the switch; throwing keeps a null widget from reaching callers
  // that dereference it.
  throw std::logic_error("a control kind without a widget");
}

void TfrmZOR::CreateControls() {
  // Each group box keeps its own children anchored, the window its own controls.
  std::map<std::string, TAnchorKeeper*> keepers{{"", new TAnchorKeeper(this)}};
  for (const TDesignedControl& c : DesignedControls()) {
    QWidget* parent = c.parent.empty() ? this : controls_.at(c.parent);
    QWidget* w = MakeControl(c, parent);
    w->setObjectName(QString::fromStdString(c.name));
    if (!c.enabled) w->setEnabled(false);
    // For natural height the widget's size hint decides, for example a line edit's style height;
    // the test leaves those heights unchecked.
    const int height = c.height == kNaturalHeight ? NaturalHeight(w) : c.height;
    keepers.at(c.parent)->Place(w, {c.left, c.top, c.width, height}, c.anchors);
    // The box is placed by its parent's keeper first; only then does it get its own keeper for the
    // controls designed inside it.
    if (c.kind == TControlKind::GroupBox) keepers[c.name] = new TAnchorKeeper(w);
    controls_[c.name] = w;
  }
  BindControls();
  connect(edtGenerate, &QPushButton::clicked, this, &TfrmZOR::edtGenerateClick);
  connect(edtClose, &QPushButton::clicked, this, &TfrmZOR::edtCloseClick);
}

template <typename T>
void TfrmZOR::Bind(T*& member, const std::string& name) {
  // The cast is unchecked: T must match the widget MakeControl built for that name.
  member = static_cast<T*>(controls_.at(name));
}

void TfrmZOR::BindControls() {
  Bind(cxGroupBox1, "cxGroupBox1");
  Bind(cxGroupBox2, "cxGroupBox2");
  Bind(cxGroupBox3, "cxGroupBox3");
  for (auto [label, name] : {std::pair{&Label1, "Label1"}, {&Label2, "Label2"}, {&Label3, "Label3"}, {&Label4, "Label4"},
                             {&Label5, "Label5"}, {&Label6, "Label6"}, {&Label7, "Label7"}, {&Label8, "Label8"}})
    Bind(*label, name);
  Bind(edtPath, "edtPath");
  Bind(chkZIP, "chkZIP");
  // Tick i is named "chk" plus the i-th layer code, so chkLayers follows kLayerCodes' order;
  // kLayerCodes must have no more entries than chkLayers' 13.
  for (size_t i = 0; i < kLayerCodes.size(); ++i) Bind(chkLayers[i], std::string("chk") + kLayerCodes[i].code);
  // The named aliases follow the same order, from GTO at index 0 to TXT at index 12.
  chkGTO = chkLayers[0]; chkGTP = chkLayers[1]; chkGTS = chkLayers[2]; chkGTL = chkLayers[3];
  chkGBO = chkLayers[4]; chkGBP = chkLayers[5]; chkGBS = chkLayers[6]; chkGBL = chkLayers[7];
  chkGKO = chkLayers[8]; chkGM1 = chkLayers[9]; chkGPT = chkLayers[10]; chkGPB = chkLayers[11];
  chkTXT = chkLayers[12];
  for (auto [edit, name] : {std::pair{&edtPerson, "edtPerson"}, {&edtTel, "edtTel"}, {&edtQQ, "edtQQ"},
                            {&edtPostcode, "edtPostcode"}, {&edtAddress, "edtAddress"}})
    Bind(*edit, name);
  Bind(edtMemo, "edtMemo");
  Bind(Bevel1, "Bevel1");
  Bind(edtGenerate, "edtGenerate");
  Bind(edtClose, "edtClose");
}

void TfrmZOR::CreatePreview() {
  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(150);  // one refresh for a burst of keystrokes or ticks
  connect(previewTimer_, &QTimer::timeout, this, &TfrmZOR::RefreshPreview);
  // Each change restarts the timer: five keystrokes 100 ms apart give one refresh, 150 ms after
  // the last.
  auto schedule = [this] { previewTimer_->start(); };
  connect(edtPath->Edit(), &QLineEdit::textChanged, this, schedule);
  for (QCheckBox* box : chkLayers) connect(box, &QCheckBox::toggled, this, schedule);
  // The checks judge the archive's name too.
  connect(chkZIP, &QCheckBox::toggled, this, schedule);
  connect(edtPerson, &QLineEdit::textChanged, this, schedule);

  // One action serves both F2 in the window and the layer group box's context menu.
  auto* preview = new QAction(U(kLayerPanelTitle) + U("…"), this);
  preview->setShortcut(Qt::Key_F2);
  connect(preview, &QAction::triggered, this, [this] { OpenLayerPanel(); });
  addAction(preview);
  cxGroupBox1->addAction(preview);
  cxGroupBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmZOR::RefreshPreview() {
  // While Execute runs, nothing is refreshed; edtGenerateClick restarts the timer after the run.
  if (runState_.Busy()) return;
  const std::string folder = edtPath->Path().toUtf8().toStdString();
  std::optional<TLayerPreview> preview;
  // An empty folder gives no preview, and the marks, the panel and the board all receive null.
  if (!folder.empty()) preview = PreviewLayers(Request());  // the Execute the button would run now
  const TLayerPreview* shown = preview ? &*preview : nullptr;
  ShowLayerMarks(chkLayers, shown);
  // The preview rows reach a panel that exists even if it is closed; the board reaches only an
  // open one.
  if (layerPanel_ != nullptr) ShowPanelPreview(shown);
  ShowBoardInPanel(folder, shown);
}

void TfrmZOR::ShowBoardInPanel(const std::string& folder, const TLayerPreview* preview) {
  // Drawn only for an open panel: closed, the window does no more than it was designed to.
  if (layerPanel_ != nullptr && layerPanel_->IsOpen()) layerPanel_->ShowBoard(folder, preview);
}

QMargins TfrmZOR::FrameMargins() const {
  // The panel's frame is taken to be as wide as the window's own around its client area.
  const QRect frame = frameGeometry(), client = geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

void TfrmZOR::OpenPanelWithRoom(bool activate) {
  const QMargins margins = FrameMargins();
  // The layout is worked out on frames, so panel client sizes are grown by the margins: 400×500
  // with the margins above becomes 416×539.
  const auto framed = [&margins](TPanelSize size) {
    return TPanelSize{size.width + margins.left() + margins.right(), size.height + margins.top() + margins.bottom()};
  };
  const TScreenRect frame = ScreenRectOf(frameGeometry());
  const TPanelLayout layout = LayOutPanel(WorkArea(), frame, Buttons(), framed(TLayerPanel::WantedSize()),
                                          framed(TLayerPanel::SmallestSize()));
  // A minimised or maximised window is neither moved nor recorded as aside.
  if (layout.window != frame && !isMinimized() && !isMaximized()) {
    // CurrentPlace is read before the move, so the recorded place is where the window stood before
    // stepping aside.
    beforePanel_ = TPlaceBeforePanel{frame, CurrentPlace(), layout.window};
    move(layout.window.left, layout.window.top);
  }
  const TScreenRect& at = layout.panel;
  // layout.panel is a frame; removing the margins gives the client rectangle that Open takes.
  layerPanel_->Open(QRect(at.left, at.top, at.width, at.height).marginsRemoved(margins), activate);
}

void TfrmZOR::PanelClosed() {
  if (!beforePanel_) return;
  // The core gets the frame before, the frame aside and the frame now, and chooses where to
  // return; the record is dropped whether or not the window moves.
  const TScreenRect to = WindowPlaceOnClosing(beforePanel_->frame, beforePanel_->aside, ScreenRectOf(frameGeometry()));
  beforePanel_.reset();
  if (!isMinimized() && !isMaximized()) move(to.left, to.top);
}

QRect TfrmZOR::PanelPlace() const {
  const QMargins margins = FrameMargins();
  const auto framed = [&margins](TPanelSize size) {
    return TPanelSize{size.width + margins.left() + margins.right(), size.height + margins.top() + margins.bottom()};
  };
  // Only the panel's rectangle comes back, and the window stays where it is, unlike
  // OpenPanelWithRoom.
  const TScreenRect at = PlacePanel(WorkArea(), ScreenRectOf(frameGeometry()), Buttons(), framed(TLayerPanel::WantedSize()),
                                    framed(TLayerPanel::SmallestSize()));
  return QRect(at.left, at.top, at.width, at.height).marginsRemoved(margins);
}

TScreenRect TfrmZOR::Buttons() const {
  // From Generate's top-left to Close's bottom-right, so the rectangle covers both buttons and the
  // gap between them.
  return ScreenRectOf(
      QRect(edtGenerate->mapToGlobal(QPoint(0, 0)), edtClose->mapToGlobal(edtClose->rect().bottomRight())));
}

TScreenRect TfrmZOR::WorkArea() const {
  // screen() can be null before the window is on a screen; the primary screen stands in then.
  const QScreen* onScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  return ScreenRectOf(onScreen->availableGeometry());
}

void TfrmZOR::KeepPanelClear() {
  if (layerPanel_ == nullptr || !layerPanel_->IsOpen() || isMinimized()) return;
  // Re-placed with activate false, so moving the window leaves the focus where it is.
  if (PanelNeedsPlacing(WorkArea(), Buttons(), ScreenRectOf(layerPanel_->frameGeometry())))
    layerPanel_->Open(PanelPlace(), false);
}

void TfrmZOR::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  KeepPanelClear();
}

void TfrmZOR::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  KeepPanelClear();
}

TLayerPanel* TfrmZOR::OpenLayerPanel(bool activate) {
  if (layerPanel_ == nullptr) {
    layerPanel_ = new TLayerPanel(this);
    // A new panel's recognition box starts from RecognitionMode, which is false until chosen or
    // loaded.
    layerPanel_->RecognitionBox()->setChecked(RecognitionMode());
    connect(layerPanel_, &TLayerPanel::RecognitionToggled, this, &TfrmZOR::SetRecognitionMode);
    connect(layerPanel_, &TLayerPanel::Closed, this, &TfrmZOR::PanelClosed);
    // These connections are made once, when the panel is created.
    ConnectMakerRow();
  }
  // Open already, the panel is placed beside the window where it stands now.
  if (layerPanel_->IsOpen()) layerPanel_->Open(PanelPlace(), activate);
  else OpenPanelWithRoom(activate);
  // Refreshed at once rather than through the timer, so the panel opened just now is filled.
  RefreshPreview();
  return layerPanel_;
}

void TfrmZOR::SetRecognitionMode(bool on) {
  recognise_ = on;
  // The panel's box signal calls back here; the comparison ends that round trip once the box
  // agrees.
  if (layerPanel_ != nullptr && layerPanel_->RecognitionBox()->isChecked() != on)
    layerPanel_->RecognitionBox()->setChecked(on);
  RefreshPreview();
}

void TfrmZOR::changeEvent(QEvent* event) {
  // Becoming the active window again schedules a refresh, so the preview follows files changed
  // meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) previewTimer_->start();
  QWidget::changeEvent(event);
}

void TfrmZOR::SetTabOrder() {
  const std::vector<const TDesignedControl*> chain = TabChain();
  // Links each control to the next one in the chain: a, b, c gives (a, b) and (b, c).
  for (size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(controls_.at(chain[i]->name), controls_.at(chain[i + 1]->name));
}

void TfrmZOR::FormCreate() {
  settingsLocation_ = WindowSettingsLocation(executablePath_);
  // makers_ learns the settings file before LoadSettings runs.
  makers_.SetSettingsFile(settingsLocation_.file);
  LoadSettings();
}

void TfrmZOR::FormDestroy() { SaveSettings(); }

void TfrmZOR::edtCloseClick() {
  // As the title-bar close: during a run the window closes when the run ends.
  if (runState_.MayClose()) close();
}

void TfrmZOR::edtGenerateClick() {
  // A run already going makes BeginRun refuse, and the click does nothing.
  if (!runState_.BeginRun()) return;
  Guarded([this] { Execute(); });
  // EndRun comes before the timer restart, since RefreshPreview returns early while Busy.
  const bool closeAsked = runState_.EndRun();
  previewTimer_->start();  // the folder has changed
  // The close is posted to the event loop, so this click handler returns first.
  if (closeAsked) QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmZOR::closeEvent(QCloseEvent* event) {
  // Ignored while a run is going; after the run, edtGenerateClick closes the window if EndRun
  // reports that a close was asked.
  if (!runState_.MayClose()) {
    event->ignore();
    return;
  }
  // Saved while the window still exists and is shown; the destructor saves only if TakeClosingWork
  // still grants the work.
  if (runState_.TakeClosingWork()) Guarded([this] { FormDestroy(); });
  event->accept();
}

void TfrmZOR::Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    platform::ShowError(ErrorBoxText(e.what()));
  }
}

QString TfrmZOR::MemoText() const {
  QString text = edtMemo->toPlainText();
  // The memo holds LF line breaks, and callers get CR LF: "a\nb" becomes "a\r\nb".
  text.replace('\n', "\r\n");
  return text;
}

void TfrmZOR::SetMemoText(const QString& text) {
  QString plain = text;
  // CR LF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc" and no CR LF turns into
  // two breaks.
  plain.replace("\r\n", "\n");
  plain.replace('\r', '\n');
  edtMemo->setPlainText(plain);
}
