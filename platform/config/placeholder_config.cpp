namespace platform::config {}
