#include "linux/config/ConfigDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <map>

#include "base/AppError.h"
#include "config/DialogLayout.h"
#include "config/Settings.h"
#include "linux/ErrorBox.h"
#include "linux/config/DialogWidgets.h"
#include "linux/X11Windows.h"
#include "resources/JpegDecoder.h"
#include "resources/Pictures.h"

namespace brisander {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Rect(const DialogBounds& bounds) {
  return {bounds.left, bounds.top, bounds.width, bounds.height};
}

QImage DecodeJpegPicture(std::span<const uint8_t> jpeg) {
  const RgbImage decoded = DecodeJpeg(jpeg);
  QImage picture(decoded.pixels.data(), decoded.width, decoded.height, decoded.width * 3,
                 QImage::Format_RGB888);
  return picture.copy();  // owns its pixels once `decoded` is gone
}

// The layout's pictures: JPEG data decoded with libjpeg, the logo a bitmap
// file.
QImage LoadLayoutPicture(int number) {
  const auto bytes = FindPictureResource(number);
  const bool isBitmapFile = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  return isBitmapFile ? QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")
                      : DecodeJpegPicture(bytes);
}

// Drop-down entries of a fixed height.
class EntryHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kEffectEntryHeight};
  }
};

QComboBox* NewEffectList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  // A drop-down list below the box that shows 20 entries, as the style's
  // own popup would ignore the number of visible entries.
  list->setStyleSheet("QComboBox { combobox-popup: 0; }");
  list->setItemDelegate(new EntryHeightDelegate(list));
  list->setMaxVisibleItems(kEffectVisibleEntries);
  list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (std::string_view name : kEffectNames)
    list->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
  list->setCurrentIndex(-1);
  return list;
}

QGroupBox* NewGroupBox(const QString& caption, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  // The frame's top line runs through the middle of the caption, so that
  // the controls inside keep their places below it.
  box->setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; }");
  return box;
}

QFrame* NewShape(QWidget* parent) {
  auto* shape = new QFrame(parent);
  shape->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette card = shape->palette();
  card.setColor(QPalette::Window, Qt::white);
  card.setColor(QPalette::WindowText, Qt::gray);
  shape->setPalette(card);
  shape->setAutoFillBackground(true);
  return shape;
}

QTextEdit* NewMemo(QWidget* parent) {
  auto* memo = new QTextEdit(parent);
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::NoFrame);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setFocusPolicy(Qt::ClickFocus);
  QPalette paper = memo->palette();
  paper.setColor(QPalette::Base, Qt::white);
  memo->setPalette(paper);
  memo->document()->setDocumentMargin(0);
  QStringList lines;
  for (std::string_view line : kAboutLines) lines << Text(line);
  memo->setPlainText(lines.join('\n'));
  QTextBlockFormat centredLine;
  centredLine.setAlignment(Qt::AlignHCenter);
  centredLine.setLineHeight(kMemoLineHeight, QTextBlockFormat::FixedHeight);
  QTextCursor everything(memo->document());
  everything.select(QTextCursor::Document);
  everything.mergeBlockFormat(centredLine);
  return memo;
}

// A link label lies exactly over the memo line that it repeats, its text
// centred where the memo centres the line, so that the value reads as a
// link.
LinkLabel* NewLinkLabel(const DialogComponent& component, const QTextEdit& memo, QWidget* parent) {
  auto* label = new LinkLabel(Text(component.caption), parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const int memoCentreTwice = 2 * memo.x() + memo.width();
  const int shift = 2 * component.bounds.left + component.bounds.width - memoCentreTwice;
  label->setContentsMargins(std::max(0, -shift), 0, std::max(0, shift), 0);
  return label;
}

}  // namespace

void ConfigDialogServices::OpenLinkInBrowser(std::string_view url) {
  QDesktopServices::openUrl(QUrl(Text(url)));
}

void ConfigDialogServices::DefaultErrorBox(QWidget* owner, const std::string& text) {
  ShowErrorBox(owner, text);
}

TConfig::TConfig(ConfigDialogServices services)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
  setObjectName(Text(kDialogName));
  setWindowTitle(kLayoutCaption);
  setFixedSize(kDialogClientWidth, kDialogClientHeight);
  QFont dialogFont;
  dialogFont.setFamilies({kDialogFontName, "Sans Serif"});
  dialogFont.setStyleHint(QFont::SansSerif);
  dialogFont.setPixelSize(kDialogFontPixels);
  setFont(dialogFont);

  BuildLayout();
  PageControl1->setCurrentIndex(PageIndex(kLayoutActivePage));

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  connect(this, &QDialog::finished, this, &TConfig::FormClose);
  FormCreate();
}

TConfig::~TConfig() = default;

void TConfig::BuildLayout() {
  std::map<std::string_view, QWidget*> built{{kDialogName, this}};
  for (const DialogComponent& component : kDialogLayout) {
    QWidget* parent = built.at(component.parent);
    QWidget* widget = BuildComponent(component, parent);
    widget->setObjectName(Text(component.name));
    if (component.kind != ComponentKind::Page) widget->setGeometry(Rect(component.bounds));
    if (component.cursor == DialogCursor::Hand) widget->setCursor(Qt::PointingHandCursor);
    built[component.name] = widget;
  }
}

QWidget* TConfig::BuildComponent(const DialogComponent& component, QWidget* parent) {
  const auto onClick = [this, &component]() -> std::function<void()> {
    switch (component.handler) {
      case DialogHandler::Link:
        return [this, link = component.link] { OpenLink(link); };
      case DialogHandler::Button9Click:
        return [this] { Button9Click(); };
      case DialogHandler::Button10Click:
        return [this] { reject(); };
      case DialogHandler::None:
        break;
    }
    return nullptr;
  };
  switch (component.kind) {
    case ComponentKind::PageControl:
      return PageControl1 = new QTabWidget(parent);
    case ComponentKind::Page: {
      auto* page = new QWidget;
      static_cast<QTabWidget*>(parent)->addTab(page, Text(component.caption));
      return page;
    }
    case ComponentKind::Panel:
      return new QWidget(parent);
    case ComponentKind::GroupBox:
      return NewGroupBox(Text(component.caption), parent);
    case ComponentKind::DropDownList:
      return comboEffekt = NewEffectList(parent);
    case ComponentKind::Picture: {
      auto* picture = new PictureBox(parent);
      if (component.picture != 0) picture->SetPicture(LoadLayoutPicture(component.picture));
      picture->onClick = onClick();
      if (component.name == "Image1") Image1 = picture;
      return picture;
    }
    case ComponentKind::Shape:
      return NewShape(parent);
    case ComponentKind::Memo:
      Memo1 = NewMemo(parent);
      if (component.cursor == DialogCursor::Arrow) Memo1->viewport()->setCursor(Qt::ArrowCursor);
      return Memo1;
    case ComponentKind::LinkLabel: {
      auto* label = NewLinkLabel(component, *Memo1, parent);
      label->onClick = onClick();
      return label;
    }
    case ComponentKind::Button: {
      auto* button = new QPushButton(Text(component.caption), parent);
      connect(button, &QPushButton::clicked, this, onClick());
      button->setDefault(component.handler == DialogHandler::Button9Click);
      return button;
    }
  }
  return nullptr;
}

void TConfig::OpenLink(DialogLink link) { services_.openLink(LinkUrl(link)); }

void TConfig::FormCreate() {
  try {
    TJPEGImage info;
    info.LoadFromResource(kInfoPicture);
    Image1->SetPicture(DecodeJpegPicture(info.Bytes()));
    LoadSettings();
    setWindowTitle(kDialogCaption);
  } catch (const std::exception& error) {
    // As the class library does: report, and go on with the dialog as far
    // as it was made.
    services_.showError(nullptr, ErrorBoxText(error.what()));
  }
}

void TConfig::LoadSettings() {
  PageControl1->setCurrentIndex(PageIndex(kSettingsActivePage));
  const EffectIndex effect = ReadEffectSetting(*services_.registry);
  comboEffekt->setCurrentIndex(effect >= 0 && effect < comboEffekt->count() ? effect : -1);
}

void TConfig::SaveSettings() {
  WriteEffectSetting(comboEffekt->currentIndex(), *services_.registry);
}

void TConfig::Button9Click() {
  try {
    SaveSettings();
  } catch (const std::exception& error) {
    // The dialog closes only after the write, so the user may try again.
    services_.showError(this, ErrorBoxText(error.what()));
    return;
  }
  accept();
}

void TConfig::keyPressEvent(QKeyEvent* event) {
  // Escape is bound to nothing; QDialog would close on it.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// An X11 window of another process cannot be disabled for input from here,
// as the owner of a Windows dialog is. The dialog instead becomes transient
// for it and window-modal, which Qt announces as _NET_WM_STATE_MODAL: a
// window manager then keeps the dialog above its owner and may refuse the
// owner's input. Desktop task bars list no entry of their own for a
// transient dialog, which stands for hiding the application's task bar
// button. A number that names no window cannot own the dialog, which then
// opens without an owner.
void TConfig::BindToOwner(int32_t parentWindow) {
  const auto window = static_cast<uint32_t>(parentWindow);
  if (window == 0 || !X11WindowExists(window)) return;
  owner_.reset(QWindow::fromWinId(window));
  setWindowModality(Qt::WindowModal);
  winId();  // creates the dialog's window so that it can take its owner
  windowHandle()->setTransientParent(owner_.get());
}

// Gives the owner back the foreground, as far as the window manager lets a
// client ask for it.
void TConfig::FormClose() {
  if (owner_) ActivateX11Window(static_cast<uint32_t>(owner_->winId()));
}

}  // namespace brisander
