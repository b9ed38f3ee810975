// TfrmZOR: the program's one window. It holds the layer check boxes, the folder box, the
// contact fields and the two buttons; "执行" runs Execute (rename the ticked layers, write
// the contact sheet, pack the archive), and the choices are remembered in the settings
// file (beside the executable, or in the user's configuration folder for an installed one).
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Bevel.h"
#include "app/LayerPanel.h"
#include "app/ShellComboBox.h"
#include "core/ExecuteRequest.h"
#include "core/Executor.h"
#include "core/MakerSelection.h"
#include "core/RunState.h"
#include "core/ScreenRect.h"
#include "core/Settings.h"
#include "core/WindowDesign.h"
#include "core/SettingsLocation.h"
#include "platform/DateTime.h"

class TfrmZOR : public QWidget {
  Q_OBJECT

 public:
  // executablePath decides the settings file (its extension replaced by ".ini").
  explicit TfrmZOR(const std::string& executablePath, QWidget* parent = nullptr);
  ~TfrmZOR() override;

  // Controls, named as designed.
  QGroupBox* cxGroupBox1;  // 操作选项
  QGroupBox* cxGroupBox2;  // 联系信息
  QGroupBox* cxGroupBox3;  // 文件目录
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
  TShellComboBox* edtPath;
  QCheckBox* chkZIP;
  std::array<QCheckBox*, 13> chkLayers;  // chkGTO .. chkTXT in layer order
  QCheckBox *chkGTO, *chkGTP, *chkGTS, *chkGTL, *chkGBO, *chkGBP, *chkGBS, *chkGBL, *chkGKO,
      *chkGM1, *chkGPT, *chkGPB, *chkTXT;
  QLineEdit *edtPerson, *edtTel, *edtQQ, *edtPostcode, *edtAddress;
  QPlainTextEdit* edtMemo;
  TBevel* Bevel1;
  QPushButton *edtGenerate, *edtClose;

  // Execute, with the archive writer that every run reuses.
  TExecutor Executor1;

  const std::string& SettingsFileName() const { return settingsLocation_.file; }
  const std::string& WorkingFolder() const { return workingFolder_; }

  // The memo's whole text with lines separated by CR LF, and its lines as displayed
  // (wrapped at the memo's width; no line for a final line break).
  QString MemoText() const;
  void SetMemoText(const QString& text);
  QStringList MemoLines() const;

  // The clock that names archives; tests set a fixed minute.
  void SetClock(std::function<platform::LocalDateTime()> clock) { clock_ = std::move(clock); }

  // True while an Execute runs; the buttons are ignored meanwhile.
  bool Busy() const { return runState_.Busy(); }

  // The preview of the chosen folder: marks and tooltips on the layer ticks, and the layer
  // panel (opened with F2 or from the layer box's context menu). Refreshed when the folder
  // or the ticks change, when the window becomes active again and after an Execute.
  void RefreshPreview();
  // Opens the panel with the room the screen offers, the window stepping aside for it as
  // LayOutPanel says (back when the panel closes); activate false leaves the focus where it is.
  TLayerPanel* OpenLayerPanel(bool activate = true);
  bool RecognitionMode() const { return recognise_.value_or(false); }
  void SetRecognitionMode(bool on);
  // The user's choice of the maker row of index (ZOR_maker.cpp).
  void ChooseMaker(std::size_t index);

 public slots:
  void edtGenerateClick();
  void edtCloseClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Moved or resized: an open panel must still keep clear of the buttons.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The designed controls, made by walking the design (core/WindowDesign.h), and the
  // members that name them.
  void CreateControls();
  static QWidget* MakeControl(const TDesignedControl& control, QWidget* parent);
  template <typename T>
  void Bind(T*& member, const std::string& name);
  void BindControls();
  void CreatePreview();
  void SetTabOrder();
  void FormCreate();
  void FormDestroy();
  void LoadSettings();
  void SaveSettings();
  void Execute();
  // The panel's rows and checks for the choice: the maker's preview, or preview as designed.
  void ShowPanelPreview(const TLayerPreview* preview);
  void ConnectMakerRow();
  // The request that the controls describe, and the choices to remember.
  TExecuteRequest Request() const;
  TSettings CurrentSettings() const;
  // Runs a handler's body; an error ends it and is shown in the error box.
  void Guarded(const std::function<void()>& body);
  // The window's place (frame's left and top, client size), and the one it starts at.
  TScreenRect CurrentPlace() const;
  void MoveToRememberedPlace();
  QRect PanelPlace() const;
  QMargins FrameMargins() const;
  // Opens the closed panel as LayOutPanel says, moving the window aside.
  void OpenPanelWithRoom(bool activate);
  // The panel was closed: the window goes back to where it stood before it stepped aside.
  void PanelClosed();
  TScreenRect Buttons() const;   // 执行 and 关闭, in global coordinates
  TScreenRect WorkArea() const;  // of the screen the window is on
  // The board's pictures and facts in the open panel.
  void ShowBoardInPanel(const std::string& folder, const TLayerPreview* preview);
  // Places the open panel anew when the window has brought its buttons under it.
  void KeepPanelClear();

  std::string executablePath_;
  TSettingsLocation settingsLocation_;  // beside the program or in the user's folder
  std::string workingFolder_;
  std::function<platform::LocalDateTime()> clock_;
  TRunState runState_;
  std::optional<bool> recognise_;  // nothing until chosen or loaded: then nothing is saved
  // The place and the panel's state the settings file had (nothing when it had none).
  std::optional<TScreenRect> rememberedPlace_;
  std::optional<bool> rememberedPanel_;
  // The board maker 执行 packs for: nothing until chosen or loaded, and then nothing of it
  // is saved; the makers are read when first asked for.
  TMakerSelection makers_;
  bool shown_ = false;  // the first show has happened
  QTimer* previewTimer_ = nullptr;
  TLayerPanel* layerPanel_ = nullptr;
  // Where the window stood before it stepped aside for the open panel (its frame, and its
  // place as recorded), and its frame aside; nothing while it has not stepped aside.
  struct TPlaceBeforePanel {
    TScreenRect frame, place, aside;
  };
  std::optional<TPlaceBeforePanel> beforePanel_;
  std::map<std::string, QWidget*> controls_;  // by designed name
};
