// The product mark, resolved against this script's own address so that the page finds it
// beside the script wherever the interface is served from.
export const ENDERECO_LOGO = new URL('./assets/logo.png', import.meta.url).href;
