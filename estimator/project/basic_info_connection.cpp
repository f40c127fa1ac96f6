/*
 * Both constructors open ＲＣ基本情報 through a catalogue and keep the two together; the class declares
 * the catalogue first, so it is ready when the connection opens and is destroyed only after it.
 */
#include "estimator/project/basic_info_connection.h"

#include "estimator/project/connection_state.h"

namespace estimator::project {

BasicInfoConnection::BasicInfoConnection(const std::filesystem::path& serverRoot, std::string user)
    : catalogue_(std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(serverRoot), std::move(user))),
      conn_(std::make_unique<platform::db::Connection>(catalogue_->open(kBasicInfo))) {}

BasicInfoConnection::BasicInfoConnection(std::unique_ptr<platform::db::Catalogue> catalogue)
    : catalogue_(std::move(catalogue)), conn_(std::make_unique<platform::db::Connection>(catalogue_->open(kBasicInfo))) {}

}  // namespace estimator::project
