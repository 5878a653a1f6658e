#include "app/family_bundle.h"

#include <QFile>
#include <QResource>
#include <QString>

#include "platform/resource_bundle.h"
#include "ui/message_dialog.h"

namespace tsl {

FamilyBundle::~FamilyBundle() {
  if (state_ == State::Registered) QResource::unregisterResource(bytes_.data(), QLatin1String(kFamilyRoot));
}

bool FamilyBundle::use(QWidget* parent) {
  if (state_ != State::NotRead || file_.empty()) return registered();
  LoadedBundle loaded = loadResourceBundle(file_);
  const QString name = QFile::decodeName(QByteArray::fromStdString(file_.string()));
  if (loaded.status == LoadedBundle::Status::Ok) {
    bytes_ = std::move(loaded.bytes);
    if (QResource::registerResource(bytes_.data(), QLatin1String(kFamilyRoot))) {
      state_ = State::Registered;
      return true;
    }
    bytes_.clear();
  }
  state_ = State::Failed;
  if (loaded.status == LoadedBundle::Status::Unreadable)
    tellUser(parent, QString::fromLatin1(kFamilyUnreadableText).arg(name));
  else
    tellUser(parent, QString::fromLatin1(kFamilyDamagedText)
                         .arg(name, QString::fromStdString(loaded.check.fault.empty() ? "Qt does not read it"
                                                                                      : loaded.check.fault)));
  return false;
}

}  // namespace tsl
