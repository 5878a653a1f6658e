#pragma once
// The list at the right of the main window (id 101): one owner-drawn row per standard size,
// showing the document's image of that size or a hatched empty box. A right click opens the
// menu that deletes, creates and completes resolutions; its choices go to the main window as
// commands.
#include <memory>

#include <QListWidget>

class QMenu;

namespace tsl {

struct ShellDocument;

inline constexpr char kDeleteResolutionText[] = "Delete this resolution";
inline constexpr char kCompleteResolutionsText[] = "Complete all resolutions";

class ResolutionList : public QListWidget {
 public:
  ResolutionList(ShellDocument& doc, QObject* commandTarget, QWidget* parent);

  // The eight rows with their texts; the images stay in the document.
  void fill();
  // The menu for a right click on `row`, with each command's enabled state; its actions post
  // their command. Sets the document's context row. None when there is no such row.
  std::unique_ptr<QMenu> contextMenu(int row);

  static int rowHeight(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ShellDocument& doc_;
  QObject* commandTarget_;
};

}  // namespace tsl
