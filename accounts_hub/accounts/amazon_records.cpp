/*
 * Joins the fields of the Amazon login records into one-line texts; an empty field leaves just its
 * label.
 */
#include "accounts_hub/accounts/amazon_records.h"

namespace Pipwick {

// The text carries the full e-mail address.
std::string User::ToString() const { return "email: " + email + " user_id:" + user_id + " user_name: " + user_name; }

std::string AuthCancellation::ToString() const { return "description: " + description; }

std::string AuthError::ToString() const { return "Type: " + error_type + ", Category: " + error_category; }

}  // namespace Pipwick
