// Where the app finds its service; scripts/run-web.sh writes its own beside the page.
window.PimAppConfig = { environment: {} };
