#include "app/about_box.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/family_bundle.h"
#include "platform/resource_bundle.h"
#include "app/shell_context.h"
#include "ui/messages.h"

#ifndef TSL_VERSION
#define TSL_VERSION "11.0"
#endif

namespace tsl {
namespace {

QString bundleText(const char* name) {
  QFile f(QStringLiteral(":%1/%2").arg(QLatin1String(kFamilyRoot), QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(kMaxBundleText)) : QString();
}

// The owner-drawn picture button (id 10) of a dialog, drawn by the theme.
class DialogPicture : public QWidget {
 public:
  DialogPicture(const ShellContext& shell, int picture, QWidget* parent)
      : QWidget(parent), shell_(shell), picture_(picture) {
    setControlId(this, 10);
    setFixedSize(shell.theme.metric(kMetricDialogPictureWidth),
                 shell.theme.metric(kMetricDialogPictureHeight));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    shell_.theme.drawDialogPicture(p, rect(), picture_, palette().color(QPalette::Window));
  }

 private:
  const ShellContext& shell_;
  int picture_;
};

// The banner's picture, drawn from the bundle's vector image.
class BannerPicture : public QWidget {
 public:
  explicit BannerPicture(QWidget* parent) : QWidget(parent) {
    QFile f(QStringLiteral(":%1/banner.svg").arg(QLatin1String(kFamilyRoot)));
    if (f.open(QIODevice::ReadOnly)) renderer_.load(f.readAll());
    setFixedSize(renderer_.isValid() ? QSize(160, 160) : QSize(0, 0));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    renderer_.render(&p, rect());
  }

 private:
  QSvgRenderer renderer_;
};

// A fixed-size dialog: a title and a close button, nothing to minimise or maximise.
void plainFrame(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

QLabel* textLabel(const QString& html, QWidget* parent) {
  auto* l = new QLabel(html, parent);
  l->setObjectName(QStringLiteral("text"));
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setOpenExternalLinks(false);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// A picture on the left, the words beside it and the buttons right-aligned below, at a fixed size.
void layOutNotice(QDialog& dialog, QWidget* picture, int gap, QLayout* words,
                  std::initializer_list<QPushButton*> buttons) {
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addSpacing(gap);
  top->addLayout(words, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 18, 18, 14);
  layout->addLayout(top);
  layout->addSpacing(12);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

void showAboutBox(QWidget* parent, ShellContext& shell) {
  shell.family.use(parent);
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("about"));
  dialog.setWindowTitle(QStringLiteral("About Tessaline Icon Editor Lumo"));
  plainFrame(dialog);
  auto* picture = new DialogPicture(shell, kDialogPictureProgram, &dialog);
  auto* title = new QLabel(QStringLiteral("Tessaline Icon Editor Lumo"), &dialog);
  QFont big = shell.boldFont;
  big.setPixelSize(20);
  title->setFont(big);
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QLatin1String(TSL_VERSION)), &dialog);
  QString text = bundleText("about.html");
  if (text.isEmpty()) text = QStringLiteral("An editor for Windows icon files.");
  auto* body = textLabel(text, &dialog);
  body->setMinimumWidth(340);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

  auto* words = new QVBoxLayout;
  words->addWidget(title);
  words->addWidget(version);
  words->addSpacing(8);
  words->addWidget(body);
  layOutNotice(dialog, picture, 12, words, {ok});
  dialog.exec();
}

void showBanner(QWidget* parent, ShellContext& shell, BannerShown when) {
  shell.family.use(parent);
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("5009"));
  dialog.setWindowTitle(QStringLiteral("Glazewick"));
  plainFrame(dialog);
  auto* picture = new BannerPicture(&dialog);
  QString text = bundleText("banner.html");
  if (text.isEmpty()) text = QStringLiteral("Glazewick is the full paint program of the family.");
  auto* body = textLabel(text, &dialog);
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(15);
  body->setFont(arial);
  body->setFixedWidth(360);
  auto* web = new QPushButton(QStringLiteral("Web page"), &dialog);
  web->setObjectName(QStringLiteral("webPage"));
  web->setAutoDefault(false);
  auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(web, &QPushButton::clicked, &dialog,
                   [&] { openManual(&dialog, shell, QStringLiteral("#GLAZEWICK")); });

  auto* words = new QVBoxLayout;
  words->addWidget(body);
  layOutNotice(dialog, picture, 16, words, {web, close});
  close->setFocus();
  dialog.exec();
  if (when == BannerShown::AtStartup) shell.prefs.showStartupBanner = 0;
}

}  // namespace tsl
