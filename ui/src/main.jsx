import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import Aplicativo from './Aplicativo.jsx';
import './estilo.css';

createRoot(document.getElementById('root')).render(
  <StrictMode>
    <Aplicativo />
  </StrictMode>,
);
