#pragma once
// Frm_Kihon2 ("計算条件設定初期値"): the company's default calculation conditions, the first row
// of 計算情報 in ＲＣ基本情報 that every project created afterwards starts from. It belongs to the
// project manager, not to a project: the tabs, controls, checks and save are those of the
// project's calculation-conditions screen, with these differences:
// - the material list holds every bar material of the name master, the diameter list always the
//   fifteen standard diameters;
// - a stored slit-thickness switch of Null shows (and saves) the fixed thickness;
// - "閉じる" closes at once, without the reminder to calculate again;
// - the "⑦ふかし基準設定" group's "基準設定" opens the build-out standards of the standard-values
//   master (Frm_CAD_List_Sub2, mode 1) through `buildoutStandards`, which the opener gives (the
//   screen is the plan link's, above this one); without it the button is not offered. Its
//   "名称設定" opens a master screen that is not part of the program yet, so it is hidden.
//
// States: opened by openConditionDefaults under processing number 400 -> loaded (its own
// connection to ＲＣ基本情報 open) -> closing: a refused check keeps it open with nothing written;
// a failed save shows the error and keeps it open with the edits; a save that succeeds closes it,
// its connection with it, and the opener resets the processing number.
#include <QGroupBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "estimator/project/header/screens/frm_kj_settei.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::header::screens {

class Frm_Kihon2 : public Frm_KJ_Settei {
  Q_OBJECT
 public:
  // `buildoutStandards` shows the master's build-out standards, `barNames` the master's
  // calculation-sheet bar names, modal over the window it is given.
  explicit Frm_Kihon2(platform::db::Catalogue& catalogue, std::function<void(QWidget*)> buildoutStandards = {},
                      QWidget* parent = nullptr, std::function<void(QWidget*)> barNames = {});
  ~Frm_Kihon2() override;

  QPushButton* OK = nullptr;        // 閉じる (the base's Command1)
  QGroupBox* fukashiFrame = nullptr;  // ⑦ふかし基準設定
  QPushButton* Command3 = nullptr;  // 基準設定

  void closeButton() override;

 protected:
  bool onLoad() override;
  void onUnload() override;
  void onActivate() override {}
  void saveForm(const std::vector<std::pair<std::string, platform::db::Value>>& assignments) override;
  // Modal over the project manager with no other way out: a failed save is said and the screen
  // closes, the default row as it was, so the manager and processing number 400 are free again.
  bool keepsTheScreenAfterAFailedSave() const override { return false; }

 private:
  platform::db::Catalogue& catalogue_;
  std::unique_ptr<platform::db::Connection> basicInfo_;
};

// The project manager's "計算条件設定初期値(&E)...": refused, with the holder and activity shown,
// while any user creates a project (2), loads masters from an exchange file (215) or edits the
// defaults (400); else processing number 400 is taken in the same step, the screen runs modally
// over `owner`, and the user's entry is reset when it has closed. `basicInfo` is the manager's
// connection to ＲＣ基本情報 (the shared lock table); `buildoutStandards` goes to the screen's
// 基準設定, `barNames` to its 名称設定. False when refused.
bool openConditionDefaults(platform::db::Connection& basicInfo, platform::db::Catalogue& catalogue,
                           const std::string& loginUser, shell::UserPrompt& prompt, QWidget* owner,
                           std::function<void(QWidget*)> buildoutStandards = {}, std::function<void(QWidget*)> barNames = {});

}  // namespace estimator::project::header::screens
